// The layout of kelvo.vcr, for the recorder and the replayer. Numbers are 32 bits wide and little-endian.
//
//   signature; the count of arguments; for each, its length with the terminator, and its text
//   then for every call: host_time as a double; the operation; the connection's identity, or 0; and a payload

#pragma once

#include <cstdint>

#include "core/system.h"

constexpr const char* VCR_FILE_NAME = "kelvo.vcr";
constexpr int32_t VCR_SIGNATURE = 0x56435231;

enum vcr_operation_t : int32_t {
    VCR_NEW_CONNECTION = 1, // its address, when there is one
    VCR_RECEIVE,            // the result; when that is positive, the message's length and bytes
    VCR_SEND,               // the result
    VCR_CAN_SEND,           // the result
};

inline int vcrFile = NO_FILE;

// Writing kelvo.vcr. Until the recording has been started, the calls that add to it do nothing.

#pragma once

#include "net/socket.h"
#include "net/vcr_file.h"

void VCR_StartRecording();

// `socket` is null when there was no new connection.
void VCR_RecordNewConnection(const ksocket_t* socket);

// Returns `result`. A received message is taken from net_message.
int VCR_RecordCall(vcr_operation_t operation, const ksocket_t& socket, int result);

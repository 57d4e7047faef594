// The loopback driver, which joins the client and the server of this process.

#pragma once

#include "net/driver.h"

constexpr const char* LOCAL_HOST = "local";

extern const net_driver_t LOOPBACK_DRIVER;

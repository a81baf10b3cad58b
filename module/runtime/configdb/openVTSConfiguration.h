// Opens the configuration database's configuration of a host for the
// calibration-data loaders.
#pragma once

#include "module/runtime/configdb/configDatabaseLoader.h"

namespace nQVTARNR100 {

// Initializes the database (once), then asks for the host's configuration
// (a null or local host name: the local computer) with flags 0x840.  The
// first successful open of the process also makes the database's auxiliary
// request (flags 0x40, local computer), whose configuration is released at
// once; when that request fails, the open fails too.  A failing result
// becomes the status and out stays null.  out holds one reference for the
// caller.
void openVTSConfiguration(nQVVTS000::IvtsConfiguration*& out, const char16_t* host, int32_t& status);
// The same with a given loader.
void openVTSConfiguration(tConfigurationDatabaseLoader& loader, nQVVTS000::IvtsConfiguration*& out,
                          const char16_t* host, int32_t& status);

}  // namespace nQVTARNR100

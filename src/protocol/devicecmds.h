#pragma once
// Every command class of the door station, by family, and their readable names.

#include "protocol/commandnames.h"
#include "protocol/devicecmds_access.h"
#include "protocol/devicecmds_diag.h"
#include "protocol/devicecmds_info.h"
#include "protocol/devicecmds_namelist.h"

#include "frame/AppInfo.h"

#include "frame/BuildSettings.h"

#ifndef TW_APP_VERSION
#define TW_APP_VERSION "0.0.0"
#endif

namespace tw {

std::string AppInfo::Version() { return TW_APP_VERSION; }

std::string AppInfo::ProductName() { return BuildSettings::Get("productName"); }

std::string AppInfo::Identifier() { return BuildSettings::Get("appIdentifier"); }

}  // namespace tw

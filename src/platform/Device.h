// Everything the device provides, one piece each, so that the app and tests can swap a piece.
// Made once at start (desktop::MakeDevice); the app owns it for the whole run. Pieces that refer
// to others are declared after them, so that they are destroyed first.
#pragma once

#include <memory>

#include "platform/AdsService.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/CertificateStore.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "platform/DeviceAddresses.h"
#include "platform/HttpClient.h"
#include "platform/ImageCodec.h"
#include "platform/LinkOpener.h"
#include "platform/LocalNotifications.h"
#include "platform/Locale.h"
#include "platform/Ping.h"
#include "platform/PluginBridge.h"
#include "platform/Reachability.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Share.h"
#include "platform/TcpClient.h"
#include "platform/VideoDecoder.h"
#include "platform/WebView.h"

namespace tw::platform {

struct Device {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<DataFolder> dataFolder;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<Resources> resources;
  std::unique_ptr<Locale> locale;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Reachability> reachability;
  std::unique_ptr<Ping> ping;  // asks `reachability`
  std::unique_ptr<DeviceAddresses> addresses;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<Share> share;
  std::unique_ptr<CertificateStore> certificates;
  std::unique_ptr<PluginBridge> plugins;  // asks `locale`, fills `certificates`
  std::unique_ptr<HttpClient> http;       // asks `clock` and `certificates`
  std::unique_ptr<TcpClient> tcp;         // its sockets must go before it
  std::unique_ptr<ImageCodec> images;
  // The engagement services; each may be missing, which the app treats as unavailable.
  std::unique_ptr<AdsService> ads;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<AttributionService> attribution;
  std::unique_ptr<LocalNotifications> notifications;
  std::unique_ptr<VideoCodecs> video;
  // Set by the app, which links the drawing back end the views need; none in plain tests.
  std::unique_ptr<WebViewMaker> webViews;  // asks `http` and `dataFolder`
};

}  // namespace tw::platform

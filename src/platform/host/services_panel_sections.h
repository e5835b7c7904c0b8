#pragma once
// The sections of the testers' services panel, one per service, each reading its service's
// state afresh when the panel draws. The services must outlive the panel.

#include "platform/host/services_panel.h"

namespace platform {

class AnalyticsService;
class DeviceService;
class RemoteSettings;

/// "Connection": the reachability the game sees (none, carrier, lan), overridden or detected.
PanelSection connectionSection(DeviceService& device);
/// "Analytics": events waiting, a batch on its way, the last upload (UTC) and the events
/// delivered in all, the last failure and the wait before the next try, where batches go.
/// `engine` gives the real time the retry wait counts from.
PanelSection analyticsSection(AnalyticsService& analytics, Engine& engine);
/// "Remote settings": the last fetch (success, pending, throttled until a local time, error), then
/// each setting the game knows as "KEY = VALUE (remote|default|none)".
PanelSection remoteSettingsSection(RemoteSettings& remote);

}  // namespace platform

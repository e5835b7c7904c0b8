#pragma once
// A self-contained native-ad panel: in the loading scene, and in the menu and play scenes under
// their remote switches, it starts the primary network itself once the remote settings allow
// ads, requests a native ad of its own and fills its views with it. Losing the connection or an
// ad-free day switches its object off for the rest of the scene visit.

#include <memory>
#include <string>

#include "platform/ads/primary_network.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

class NativeAdHandler : public platform::Behaviour {
  public:
    using Object = platform::Handle<platform::GameObject>;
    using Picture = platform::Handle<platform::PictureView>;
    using Text = platform::Handle<platform::TextView>;

    /// Not read: the handler uses the ad controller's native ad-unit id.
    std::string NativeAdUnitId;
    Picture AdIconTexture;
    /// Receives the ad-choices logo.
    Picture AdImage;
    Text AdHeadline;
    /// Receives the body text.
    Text AdDescription;
    /// Switched on when the ad has been placed.
    Object AdLoaded;
    /// The placeholder until then.
    Object AdLoading;

  protected:
    void onStart() override;
    void onTick() override;

  private:
    platform::Routine NativeAd();
    void RequestNativeAd();
    void HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
    void HandleAdFailedToLoad(const platform::AdError& error);

    std::shared_ptr<platform::NativeAd> nativeAd;
};

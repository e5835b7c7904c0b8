#pragma once
// A panel that shows the ad controller's native ad each time the panel is switched on: the icon,
// the ad-choices logo, the headline, the call to action and the advertiser's name go into the
// panel's own views. A panel switched on before the ad arrived stays empty until it is switched
// off and on again.

#include <memory>

#include "platform/ads/primary_network.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

class NativeAdManager : public platform::Behaviour {
  public:
    using Object = platform::Handle<platform::GameObject>;
    using Picture = platform::Handle<platform::PictureView>;
    using Text = platform::Handle<platform::TextView>;

    /// Receives the ad's icon.
    Picture AdIconTexture;
    /// Receives the ad-choices logo.
    Picture icon;
    Text AdHeadline;
    /// Receives the advertiser's name.
    Text AdDescription;
    Text CallToAction;
    /// Not used by this component.
    Object AdLoaded, AdLoading;
    /// The panel's container: switched on when the ad is shown.
    Object parent;
    /// Not used by this component.
    bool NativeAdLoaded = false, isAdsInitialized = false;

    /// Fills the views from the controller's native ad and registers them with the network for
    /// its clicks and impressions. Nothing without a controller or an ad.
    void ShowNativeAd(Object parent, Picture adicontexture, Text adHeadlineText, Text AddescriptionText,
                      Text CallToActionText, Picture AdChoiceIcon);

  protected:
    void onEnable() override;

  private:
    /// The second attempt, 5 s after a switch-on that found no controller.
    void call();
    void showIfLoaded();
};

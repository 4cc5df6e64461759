// Test-registry screens that host the title's shared screens and views, one registration per group.
#pragma once

// The help screen, the message pages and ShowMessagePage.
void RegisterHelpTestScreens();
// The mission save and load dialogs.
void RegisterMissionDialogTestScreens();
// The sky views: the navigation room's trajectory view and the bridge's pilot view.
void RegisterSkyViewTestScreens();
// The navigation report's pages and the time-warp panel.
void RegisterNavigationPanelTestScreens();
// The transfer chart.
void RegisterChartTestScreens();
// The panorama viewer over a scene of VR.RIF.
void RegisterPanoramaTestScreens();
// The orbit editor view over the active mission's leg.
void RegisterOrbitEditTestScreens();

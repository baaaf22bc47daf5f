// The resource id of the program's icon. The Windows program's resource script
// (app/demo.rc) files its icon under it; the SDL layer's LoadIconA gives the icon built
// into the program for it. A plain define, so that the resource compiler reads it too.
#pragma once

#define DEMO_ICON_RESOURCE 1

// The picture window's shoot-off view.
#include "displays/CGrafik.h"

bool CGrafik::DrawShootOff(DeviceContext&) {
    // No shoot-off view yet: the duel overview stays while the shoot-off dialog is open.
    return false;
}

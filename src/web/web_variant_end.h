// What the page adds after each finished variant: the design file for
// window.tpd.design() and its download button, and, with "Проверять
// моделированием" ticked, the simulation check as tpd --verify shows it,
// run by the page's tpd-verify module in the page's own simulator.
#pragma once

#include <functional>

namespace tpd {

class Console;
class PictureDisplay;
struct DesignState;

std::function<bool(const DesignState&, Console&)> webVariantEnd(PictureDisplay& pictures);

}  // namespace tpd

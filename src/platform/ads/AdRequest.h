#pragma once
// What an advertisement is loaded with. The game sends requests with no options; the type exists so
// the load calls read like the SDKs they stand for and can grow targeting options later.
namespace sg {

class AdRequest {};

}  // namespace sg

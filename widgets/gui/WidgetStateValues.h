#pragma once

// The visual states of the image widgets. Each value is also the index of the image (or film
// strip) that a state drawer shows for it.

namespace Orvex::DataModel::GUIWidgets {

namespace PushableWidget {
/// The state of every widget the user presses or drags.
enum EStateValue : int
{
    kDisabled = 0,
    kNormal = 1,
    kFocused = 2,
    kMouseOver = 3,
    kPushed = 4,
};
/// Image slots of a pushable widget's drawer, one per value.
constexpr int kStateCount = 5;
} // namespace PushableWidget

namespace InactiveWidget {
/// The state of the read-only meters.
enum EStateValue : int
{
    kDisabled = 0,
    kNormal = 1,
};
constexpr int kStateCount = 2;
} // namespace InactiveWidget

} // namespace Orvex::DataModel::GUIWidgets

/*
 * Copies mapping records field by field through their setters, so the destination's objects stay
 * in place.
 */
#include "audio/plugin/MIDICCSettingsList.h"

namespace Orvex::Audio::Plugin {

void CopyMIDICCSettings(const Containers::IConstVector<IMIDICCSetting>& source,
                        Containers::IVector<IMIDICCSetting>& destination)
{
    // With 3 source and 5 destination records, 0 to 2 are copied while 3 and 4 keep their
    // settings.
    const int count = source.GetCount() < destination.GetCount() ? source.GetCount() : destination.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const IMIDICCSetting& from = source.GetAt(i);
        IMIDICCSetting& to = destination.GetAtMutable(i);
        to.SetChannel(from.GetChannel());
        to.SetEnabled(from.IsEnabled());
        to.SetController(from.GetController());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

} // namespace Orvex::Audio::Plugin

/*
 * Listens to the value and gesture events of two parameters and repeats on one what happens at the
 * other. A value event leads through one of the two sync methods into Sync, which converts the
 * sender's value with Transfer and writes it to the receiver. The last values of both ends are
 * shared state: they are the starting points for diff mode and are refreshed after each completed
 * sync. Changing an end or resuming goes through SetEnabled, so the listeners are removed and set
 * up again in one place.
 */
#include "datamodel/CCaptureParamConnection.h"

#include <cmath>

#include "core/TCommand.h"
#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

namespace FunctionsLibrary = Math::FunctionsLibrary;

using TConnectionCommand = Core::TCommand<CCaptureParamConnection>;

CCaptureParamConnection::CCaptureParamConnection(TParam* second, TParam* first) : first(first), second(second)
{
    // Fills both curve pointers, which have no initial value of their own and which Transfer
    // dereferences without a test.
    GetValueCurveFunctions(eParamValueCurveLinear, curve, inverseCurve);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    if (first != nullptr && second != nullptr)
        DisconnectEnds();
}

void CCaptureParamConnection::SetFirst(TParam* newFirst)
{
    // The end is swapped while disconnected, so the commands are removed from the old end and not
    // looked for at the new one. The flag survives a null end: enabled with no first end, a later
    // SetFirst with a real one restores true and thereby connects.
    const bool wasEnabled = enabled;
    SetEnabled(false);
    first = newFirst;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::SetSecond(TParam* newSecond)
{
    const bool wasEnabled = enabled;
    SetEnabled(false);
    second = newSecond;
    SetEnabled(wasEnabled);
}

void CCaptureParamConnection::SetEnabled(bool enable)
{
    // Without both ends there is nothing to listen to, so only the flag changes; DisconnectEnds
    // and Connect dereference both ends.
    if (first == nullptr || second == nullptr)
    {
        if (enable != enabled)
        {
            enabled = enable;
            enabledChangedEvent.Notify();
        }
        return;
    }
    if (enable)
    {
        if (enabled)
            return;
        // Connect sets the flag and synchronises, so listeners to the enabled event find the ends
        // already in step.
        Connect();
        enabledChangedEvent.Notify();
        return;
    }
    DisconnectEnds();
    if (enabled)
    {
        enabled = false;
        enabledChangedEvent.Notify();
    }
}

void CCaptureParamConnection::Connect()
{
    // A gesture already running at the first end is repeated before the second end is listened to,
    // so it does not come back as the second end's own.
    if (first->IsCaptured())
        BeginSecondCapture();
    firstValueCommand = new TConnectionCommand(this, &CCaptureParamConnection::SyncFirstToSecond);
    firstBeginCommand = new TConnectionCommand(this, &CCaptureParamConnection::BeginSecondCapture);
    firstEndCommand = new TConnectionCommand(this, &CCaptureParamConnection::EndSecondCapture);
    first->GetValueChangedEvent().Connect(firstValueCommand);
    first->GetBeginCaptureEvent().Connect(firstBeginCommand);
    first->GetEndCaptureEvent().Connect(firstEndCommand);
    // If the first end is captured, the second may be so only because of the call above; testing
    // the first end avoids sending that gesture back.
    if (!first->IsCaptured() && second->IsCaptured())
        BeginFirstCapture();
    secondValueCommand = new TConnectionCommand(this, &CCaptureParamConnection::SyncSecondToFirst);
    secondBeginCommand = new TConnectionCommand(this, &CCaptureParamConnection::BeginFirstCapture);
    secondEndCommand = new TConnectionCommand(this, &CCaptureParamConnection::EndFirstCapture);
    second->GetValueChangedEvent().Connect(secondValueCommand);
    second->GetBeginCaptureEvent().Connect(secondBeginCommand);
    second->GetEndCaptureEvent().Connect(secondEndCommand);
    enabled = true;
    // Taken before the first sync: in diff mode the movement is then zero, and enabling does not
    // pull the second end to the first.
    lastFirst = first->GetValue();
    lastSecond = second->GetValue();
    SyncFirstToSecond();
}

void CCaptureParamConnection::DisconnectEnds()
{
    // The listeners go first, so that ending the gestures below raises no event that leads back
    // into this connection.
    second->GetValueChangedEvent().DisconnectAndDelete(secondValueCommand, true);
    second->GetBeginCaptureEvent().DisconnectAndDelete(secondBeginCommand, true);
    second->GetEndCaptureEvent().DisconnectAndDelete(secondEndCommand, true);
    first->GetValueChangedEvent().DisconnectAndDelete(firstValueCommand, true);
    first->GetBeginCaptureEvent().DisconnectAndDelete(firstBeginCommand, true);
    first->GetEndCaptureEvent().DisconnectAndDelete(firstEndCommand, true);
    if (secondCapturedByUs)
        EndSecondCapture();
    if (firstCapturedByUs)
        EndFirstCapture();
}

void CCaptureParamConnection::SetPaused(bool pause)
{
    if (pause == paused)
        return;
    paused = pause;
    // Reconnecting takes the last values afresh. In diff mode the movements made during the pause
    // are therefore dropped; in normal mode the first end's value is copied to the second. The
    // paused flag must already be cleared, because Sync returns early while it is set.
    if (!paused && enabled)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    SetFirst(nullptr);
    SetSecond(nullptr);
}

void CCaptureParamConnection::SetResponseCurve(EParamValueCurve newCurve)
{
    GetValueCurveFunctions(newCurve, curve, inverseCurve);
    if (enabled)
        SyncFirstToSecond();
}

void CCaptureParamConnection::SetReverse(bool newReverse)
{
    if (newReverse == reverse)
        return;
    reverse = newReverse;
    if (enabled)
        SyncFirstToSecond();
    reverseChangedEvent.Notify();
}

void CCaptureParamConnection::SetNormalized(bool newNormalized)
{
    if (newNormalized == normalized)
        return;
    normalized = newNormalized;
    if (enabled)
        SyncFirstToSecond();
}

void CCaptureParamConnection::SetDiffMode(bool newDiffMode)
{
    if (newDiffMode == diffMode)
        return;
    diffMode = newDiffMode;
    // Leaving diff mode removes the offset between the ends by copying first to second; entering
    // it leaves both values alone.
    if (!diffMode && enabled)
        SyncFirstToSecond();
}

void CCaptureParamConnection::SyncFirstToSecond() { Sync(true, lastFirst); }

void CCaptureParamConnection::SyncSecondToFirst() { Sync(false, lastSecond); }

void CCaptureParamConnection::BeginSecondCapture()
{
    // Remembered so that DisconnectEnds can close the gesture if the connection goes away before
    // the first end finishes it.
    secondCapturedByUs = true;
    if (second != nullptr)
        second->BeginCapture();
}

void CCaptureParamConnection::EndSecondCapture()
{
    secondCapturedByUs = false;
    if (second != nullptr)
        second->EndCapture();
}

void CCaptureParamConnection::BeginFirstCapture()
{
    firstCapturedByUs = true;
    if (first != nullptr)
        first->BeginCapture();
}

void CCaptureParamConnection::EndFirstCapture()
{
    firstCapturedByUs = false;
    if (first != nullptr)
        first->EndCapture();
}

void CCaptureParamConnection::Sync(bool fromFirst, float oldValue)
{
    if (paused)
        return;
    // Writing to the receiver can raise its value event and enter here again with depth 2; there
    // the echo normally stops.
    ++depth;
    // Only a constrained connection in normal mode lets its own echo through, once.
    if ((depth > 1 && (diffMode || !constrained)) || first == nullptr || second == nullptr)
    {
        --depth;
        return;
    }
    TParam* sending = fromFirst ? first : second;
    TParam* receiving = fromFirst ? second : first;
    if (!diffMode)
    {
        const float v = Transfer(sending->GetValue(), fromFirst);
        receiving->SetValue(v);
        const float r = receiving->GetValue();
        const bool differs = !(std::isnan(r) || std::isnan(v)) && r != v;
        // Needed when the receiver already stands at its limit: it holds 1, gets 2, clamps to 1
        // and raises no change event, so without this call the sender would keep 2. The old value
        // of 0 is not read, as only diff mode uses it.
        if (differs && constrained && depth == 1)
            Sync(!fromFirst, 0.0f);
    }
    else
    {
        // Only the movement is passed on: with a transfer that leaves values as they are, a sender
        // going from 2 to 5 moves a receiver from 10 to 13.
        const float a = Transfer(oldValue, fromFirst);
        const float b = Transfer(sending->GetValue(), fromFirst);
        receiving->SetValue((receiving->GetValue() + b) - a);
    }
    // Both ends are read back, since the receiver may have clamped the write or the push-back may
    // have moved the sender.
    lastFirst = first->GetValue();
    lastSecond = second->GetValue();
    --depth;
}

float CCaptureParamConnection::Transfer(float x, bool fromFirst) const
{
    TParam* sending = second;
    TParam* receiving = first;
    if (fromFirst)
    {
        sending = first;
        receiving = second;
    }
    const IConstParamInfo& from = sending->GetInfo();
    const IConstParamInfo& to = receiving->GetInfo();
    if (normalized)
    {
        float n = FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax());
        float y;
        if (fromFirst)
        {
            // Example with a curve that returns its input, ranges 0 to 10 and 0 to 100, and
            // reverse on: 2 becomes 0.2, then 0.8, then 80. The way back turns 80 into 0.8, 0.2
            // and 2.
            y = curve->Evaluate(n);
            if (reverse)
                y = 1.0f - y;
        }
        else
        {
            // The way back undoes the way there: mirror first, then the inverse curve.
            if (reverse)
                n = 1.0f - n;
            y = inverseCurve->Evaluate(n);
        }
        if (y > 1.0f)
            y = 1.0f;
        // Written as a negated test so that a NaN from the curve also ends as 0.
        if (!(y >= 0.0f))
            y = 0.0f;
        return FunctionsLibrary::Denormalize(y, to.GetMin(), to.GetMax());
    }
    if (fromFirst)
    {
        // Raw values are not clamped here; that is left to the receiver. The mirror uses the
        // second end's range: within 2 to 10, a 3 becomes 2 + (10 - 3) = 9.
        float y = curve->Evaluate(x);
        if (reverse)
            y = to.GetMin() + (to.GetMax() - y);
        return y;
    }
    // Raw way back: the mirror was taken in the second end's range, which is now sending.
    if (reverse)
        x = from.GetMin() + (from.GetMax() - x);
    return inverseCurve->Evaluate(x);
}

} // namespace Orvex::DataModel::Objects

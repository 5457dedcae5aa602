/*
 * Supplies the plug-in side of an editor without a host or an audio engine. CPluginObjects builds
 * the parameters, outputs and controller and hands their addresses to one connections object,
 * which a test passes to the editor. The parameter lists own their objects, so a test can change a
 * parameter in place and let the editor read it through the interface. Timers do not run by
 * themselves: registered commands wait until the test calls Tick.
 */
#pragma once

#include "audio/dsp/CProcessInfo.h"
#include "audio/plugin/CFilterOutputFactories.h"
#include "audio/plugin/CGUIConnections.h"
#include "audio/plugin/CMIDIController.h"
#include "core/CCriticalSection.h"
#include "core/ICommand.h"
#include "core/ITimerProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CProductInfo.h"
#include "tests/plugin/OutputsTestFilter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace EditorTest {

using namespace Orvex;

/// Every registered command runs on Tick, on the test's thread.
class CManualTimers : public System::ITimerProvider
{
public:
    bool AddTimer(int periodMs, Core::ICommand* command) override
    {
        // A command that is already registered is not added twice, so it runs once in a Tick; the
        // period is still updated.
        if (std::find(commands.begin(), commands.end(), command) == commands.end())
            commands.push_back(command);
        lastPeriod = periodMs;
        return true;
    }
    // The command is taken off the list before it is deleted. The caller's pointer becomes null
    // only when the command is deleted; otherwise it stays usable.
    void RemoveTimer(Core::ICommand*& command, bool deleteCommand) override
    {
        commands.erase(std::remove(commands.begin(), commands.end(), command), commands.end());
        if (deleteCommand)
        {
            delete command;
            command = nullptr;
        }
    }
    void Tick()
    {
        // Runs over a copy, because a command may add or remove timers while it executes, which
        // would invalidate the loop. A command added during a tick first runs in the next one.
        std::vector<Core::ICommand*> now = commands;
        for (Core::ICommand* command : now)
            command->Execute();
    }

    std::vector<Core::ICommand*> commands;
    int lastPeriod = 0;
};

/// A vector over objects that the test owns.
template <class I, class T>
class CObjectsVector : public virtual Containers::IVector<I>
{
public:
    int GetCount() const override { return static_cast<int>(objects.size()); }
    // The index must lie between 0 and GetCount() - 1; it is not checked.
    const I& GetAt(int index) const override { return *objects[index]; }
    I& GetAtMutable(int index) override { return *objects[index]; }
    // The returned reference stays valid when more objects are added, since the vector moves the
    // pointers and not the objects.
    T& Add()
    {
        objects.emplace_back(new T);
        return *objects.back();
    }

    std::vector<std::unique_ptr<T>> objects;
};

class CInputParams : public CObjectsVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>,
                                           DataModel::Objects::CCaptureParam>,
                     public virtual Audio::Plugin::IPluginGUIConnections::IInputParams
{
};
class COutputParams : public CObjectsVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>,
                                            DataModel::Objects::CCaptureParam>,
                      public virtual Audio::Plugin::IPluginGUIConnections::IOutputParams
{
};

/// An instance's objects as the editor sees them: "Ambrel", one audio input and two outputs,
/// the input parameters "Bypass", "Gain" and "Pan" (Pan of type 3), the output parameters
/// "Level L" and "Level R", one curve, one text and one surface output, and a MIDI controller
/// with a setting per parameter.
struct CPluginObjects
{
    CPluginObjects()
        : product("Ambrel", "1.0", "", ""), process(1, 2), filter(1, 1, 1), factories(filter, lock), controller(3, 2)
    {
        static char const* const inputNames[] = {"Bypass", "Gain", "Pan"};
        for (char const* name : inputNames)
        {
            auto& param = inputs.Add();
            param.GetParamInfo().SetName(name);
            param.GetParamInfo().SetMax(10.0f);
        }
        inputs.objects[2]->GetParamInfo().SetType(3);
        for (char const* name : {"Level L", "Level R"})
        {
            auto& param = outputs.Add();
            param.GetParamInfo().SetName(name);
            param.GetParamInfo().SetMax(1.0f);
        }
        connections.SetProductInfo(&product);
        connections.SetProcessInfo(&process);
        connections.SetInputParams(&inputs);
        connections.SetOutputParams(&outputs);
        connections.SetOutputCurves(&factories.GetCurves());
        connections.SetOutputStrings(&factories.GetStrings());
        connections.SetOutputSurfaces(&factories.GetSurfaces());
        connections.SetMIDIController(&controller);
    }

    DataModel::Objects::CProductInfo product;
    Audio::DSP::CProcessInfo process;
    CInputParams inputs;
    COutputParams outputs;
    // The lock and the filter stand before the factories, which are constructed from both. Members
    // are built in this order, whatever the initializer list says.
    System::CCriticalSection lock;
    Audio::Plugin::Testing::COutputsTestFilter filter;
    Audio::Plugin::CFilterOutputFactories factories;
    Audio::Plugin::CMIDIController controller;
    // Holds pointers to the members above, so it comes last and is destroyed first.
    Audio::Plugin::CGUIConnections connections;
};

/// Counts its runs.
class CCountingCommand : public Core::ICommand
{
public:
    void Execute() override { ++runs; }
    int runs = 0;
};

} // namespace EditorTest

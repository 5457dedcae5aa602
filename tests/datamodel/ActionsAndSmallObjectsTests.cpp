/*
 * Exercises the small data-model objects and the factory registry: a command-backed action, its
 * description, a capturable text, and an adapter that presents a constant as a parameter. Many
 * constructors and setters here take a pointer with an ownership flag; true hands over deletion,
 * false leaves it to the caller. Helpers that record their own destruction make that visible, and
 * listening objects count notifications. The last test creates constants through the process-wide
 * registry by their identifier strings.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CEventProvider.h"
#include "core/CObjectsFactory.h"
#include "core/TArgEventProvider.h"
#include "datamodel/CAction.h"
#include "datamodel/CActionInfo.h"
#include "datamodel/CCaptureText.h"
#include "datamodel/CConstantToCaptureParamAdapter.h"
#include "core/I2DGraphics.h"
#include "math/CConstant.h"
#include "math/FormulaBuilders.h"
#include "math/TIParametrizedFunction.h"
#include "math/IConstant.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CCounter;
using OrvexTest::CListening;

namespace {

/// A picture that reports its own deletion; it draws nothing.
class CTrackedGraphics : public Graphics::I2DGraphics
{
public:
    // The counter belongs to the test and may be shared by several pictures, so a total shows how
    // many have been deleted. It must outlive them all.
    explicit CTrackedGraphics(int* deletions) : deletions(deletions) {}
    ~CTrackedGraphics() override { ++*deletions; }

    // The drawing members are inert and only satisfy the interface; the tests use nothing but the
    // object's address and its destruction.
    void Draw(Graphics::IDrawSurface&, Graphics::ISimple2DRegion const*) override {}
    bool HitTest(Core::C2DPoint const&) override { return false; }
    Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvent() override { return redraw; }
    bool IsTransparent() const override { return true; }
    Core::C2DSize GetSize() const override { return Core::C2DSize(); }
    Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
    void SetSize(Core::C2DSize const&) override {}

private:
    int* deletions;
    Core::TArgEventProvider<Core::C2DRectangle const&> redraw;
    Core::CEventProvider sizeChanged;
};

/// A command that reports its own deletion.
struct CTrackedCommand : CCounter
{
    explicit CTrackedCommand(bool* deleted) : deleted(deleted) {}
    // The flag is written during destruction, so it has to be declared before the command or
    // otherwise outlive it.
    ~CTrackedCommand() override { *deleted = true; }
    bool* deleted;
};

} // namespace

TEST(CAction, RunsItsCommandOnlyWhileEnabled)
{
    CCounter command;
    // The command is on the stack, so the action must not own it.
    CAction action(&command, false);
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    EXPECT_EQ(1, command.count);

    CListening enabledChanges(action.GetEnabledChangedEvent());
    action.SetEnabled(false);
    // A disabled action swallows the call, so the command's count stays at 1.
    action.Execute();
    EXPECT_EQ(1, command.count);
    action.SetEnabled(true);
    action.SetEnabled(true);
    // Three SetEnabled calls give two notifications, because the second true changes nothing.
    EXPECT_EQ(2, enabledChanges.Count());
    action.Execute();
    EXPECT_EQ(2, command.count);

    CAction empty(nullptr, true);
    // An action without a command is allowed: executing it does nothing, and destroying it as
    // owner of null is harmless.
    empty.Execute();
}

TEST(CAction, IsNamedThroughItsDescriptionAndDeletesAnOwnedCommand)
{
    bool ownedDeleted = false;
    bool borrowedDeleted = false;
    CTrackedCommand borrowed(&borrowedDeleted);
    {
        // Both actions end with this block, so the flags read afterwards show which command was
        // deleted along with its action.
        CAction owning(new CTrackedCommand(&ownedDeleted), true);
        CAction borrowing(&borrowed, false);
        EXPECT_STREQ("", owning.GetInfo().GetName());
        EXPECT_EQ(nullptr, owning.GetInfo().GetGraphics());
        owning.GetActionInfo().SetName("Load preset");
        EXPECT_STREQ("Load preset", owning.GetInfo().GetName());
    }
    EXPECT_TRUE(ownedDeleted);
    EXPECT_FALSE(borrowedDeleted);
}

TEST(CActionInfo, DeletesOnlyOwnedPicturesAndDoesNotNotifyTheirChange)
{
    int deletions = 0;
    // Shares the counter with the owned pictures. It is on the stack, so deleting it through the
    // description would be an error as well as a wrong count.
    CTrackedGraphics borrowed(&deletions);
    {
        CActionInfo info("Undo", "Undo the last change", new CTrackedGraphics(&deletions), true);
        EXPECT_STREQ("Undo", info.GetName());
        CListening changes(info.GetChangedEvent());
        info.SetGraphics(&borrowed, false);
        EXPECT_EQ(1, deletions) << "the owned picture is replaced";
        EXPECT_EQ(&borrowed, info.GetGraphics());

        auto* owned = new CTrackedGraphics(&deletions);
        info.SetGraphics(owned, true);
        // Replacing an owned picture normally deletes the old one. Here old and new are the same
        // object, so the setter must recognise that or it would keep a dangling pointer.
        info.SetGraphics(owned, true);
        EXPECT_EQ(1, deletions) << "setting the held picture again keeps it";
        EXPECT_EQ(owned, info.GetGraphics());
        // None of the three picture changes above raises the changed event.
        EXPECT_EQ(0, changes.Count());
    }
    // One deletion came from the first replacement and one from the description's destructor; a
    // total of 3 would mean that the borrowed picture was deleted too.
    EXPECT_EQ(2, deletions);
}

TEST(CCaptureText, NotifiesEveryWriteAndKeepsOneGesture)
{
    CCaptureText text(nullptr);
    EXPECT_STREQ("", text.GetValue());
    CListening changes(text.GetValueChangedEvent());
    text.SetValue("gain");
    // Writing an equal text still notifies, unlike setting an action's enabled state to the value
    // it has.
    text.SetValue("gain");
    // The new text is the tail of the held one: "gain" plus 2 is "in". The setter must therefore
    // not give up its buffer before copying.
    text.SetValue(text.GetValue() + 2);
    EXPECT_STREQ("in", text.GetValue());
    // Null is accepted and stored as an empty text, and it counts as the fourth notified write.
    text.SetValue(nullptr);
    EXPECT_STREQ("", text.GetValue());
    EXPECT_EQ(4, changes.Count());

    CListening begins(text.GetBeginCaptureEvent());
    CListening ends(text.GetEndCaptureEvent());
    // Ending without a gesture must be silent. In all, three ends and two begins produce one begin
    // and one end event, so captures do not nest and surplus calls are ignored.
    text.EndCapture();
    text.BeginCapture();
    text.BeginCapture();
    EXPECT_TRUE(text.IsCaptured());
    text.EndCapture();
    text.EndCapture();
    EXPECT_EQ(1, begins.Count());
    EXPECT_EQ(1, ends.Count());
    EXPECT_FALSE(text.IsCaptured());
}

TEST(CConstantToCaptureParamAdapter, ReadsTheConstantAtEveryCallWithTheDefaultDescription)
{
    Math::CConstant constant(2.5f);
    CConstantToCaptureParamAdapter adapter(&constant, false);
    EXPECT_EQ(2.5f, adapter.GetValue());
    // The adapter keeps no copy of the value, so a change made directly on the constant shows at
    // the next read.
    constant.SetValue(-4.0f);
    EXPECT_EQ(-4.0f, adapter.GetValue());

    EXPECT_EQ(2, adapter.GetInfo().GetType());
    // The range is the description's default and is not derived from the constant: both limits are
    // 0 while the value is -4.
    EXPECT_EQ(0.0f, adapter.GetInfo().GetMin());
    EXPECT_EQ(0.0f, adapter.GetInfo().GetMax());
    // Both accessors must lead to the same description object. Comparing as void pointers checks
    // the address without depending on the two static types.
    EXPECT_EQ(static_cast<const void*>(&adapter.GetInfo()),
              static_cast<const void*>(&dynamic_cast<const IConstParamInfo&>(adapter.GetObjectInfo())));
    EXPECT_FALSE(adapter.IsCaptured());

    // With no constant to read, the value falls back to 0.
    CConstantToCaptureParamAdapter empty(nullptr, false);
    EXPECT_EQ(0.0f, empty.GetValue());
}

TEST(CConstantToCaptureParamAdapter, PresentsAFormulaConstantAndFollowsItsNamedParameters)
{
    // The adapter takes ownership of the constant built from the formula; 2 * (1 + 0.5) gives 3.
    CConstantToCaptureParamAdapter fixed(::CreateConstantFromFormula("2 * (1 + 0.5)"), true);
    EXPECT_FLOAT_EQ(3.0f, fixed.GetValue());

    // The parametrized formula keeps its root constant; the adapter only borrows it.
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        ::CreateParametrizedConstantFromFormula("gain * 2 + offset"));
    ASSERT_NE(nullptr, formula);
    // Declared after the formula, so the adapter is destroyed before the constant it borrows.
    CConstantToCaptureParamAdapter adapter(formula->GetFunction(), false);
    ASSERT_TRUE(formula->SetConstantParam("gain", 1.5f));
    ASSERT_TRUE(formula->SetConstantParam("offset", -1.0f));
    // With gain 1.5 and offset -1 the formula gives 1.5 * 2 - 1 = 2. Raising gain to 4 gives 7
    // through the same adapter, so parameters are read again on evaluation.
    EXPECT_FLOAT_EQ(2.0f, adapter.GetValue());
    formula->SetConstantParam("gain", 4.0f);
    EXPECT_FLOAT_EQ(7.0f, adapter.GetValue());
}

TEST(CObjectsFactory, CreatesTheRegisteredConstantByItsKeysAndNothingForOtherKeys)
{
    Runtime::CObjectsFactory& registry = Runtime::CObjectsFactory::GetInstance();
    const char* const constantClass = Math::CConstant::ClassID;

    // By class and interface: the adapter can own what the registry makes.
    auto* made = static_cast<Math::IConstant*>(registry.CreateObject(constantClass, Math::IConstant::InterfaceID));
    ASSERT_NE(nullptr, made);
    EXPECT_STREQ(constantClass, made->GetTypeID());
    // Ownership passes to the adapter here, so the test does not delete this object itself.
    CConstantToCaptureParamAdapter adapter(made, true);
    EXPECT_EQ(0.0f, adapter.GetValue());

    // Creation by class identifier alone yields the class itself, so the cast is to CConstant and
    // not to the interface. Nobody takes this object over, hence the explicit delete.
    auto* byId = static_cast<Math::CConstant*>(registry.CreateObjectById(constantClass));
    ASSERT_NE(nullptr, byId);
    EXPECT_EQ(0.0f, byId->GetValue());
    delete byId;

    const std::string lowerCase = "{8794acba-1cc8-4ab8-902f-3a2c352e66ce}";
    struct Row
    {
        const char* what;
        const char* classId;
        const char* interfaceId;
    };
    // Both keys must match a registration exactly, letter case included, and an interface
    // identifier is no substitute for a class identifier. A failed lookup returns null. The table
    // points into lowerCase, so that string must outlive the loop.
    const Row rows[] = {
        {"an unregistered class", "{00000000-0000-0000-0000-000000000000}", Math::IConstant::InterfaceID},
        {"an interface the class is not registered for", constantClass, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"},
        {"the identifier in another case", lowerCase.c_str(), Math::IConstant::InterfaceID},
        {"the interface alone", Math::IConstant::InterfaceID, Math::IConstant::InterfaceID},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(nullptr, registry.CreateObject(row.classId, row.interfaceId));
    }
}

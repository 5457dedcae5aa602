/*
 * Builds small trees of scene objects and checks how they draw, announce changes and delete their
 * children. A probe object writes the translation in force when its content is drawn into a
 * journal, so one string shows drawing order and nested positions together; one test reads pixels
 * instead. Drawing needs a current OpenGL context, which those tests create before calling Draw,
 * while the notification and deletion tests work without one. Parents own what AddChild gives
 * them, so pointers to children are usable only while the root lives and the child has not been
 * removed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../support/CountingListener.h"
#include "GLTestSupport.h"
#include "gui/opengl/C3DCompositeObject.h"

using Orvex::GUI::OpenGL::C3DCompositeObject;
using Orvex::GUI::OpenGL::C3DObjectBase;
using Orvex::GUI::OpenGL::I3DObject;

namespace {

/// Records where it was drawn ("name@x,y,z" of the model-view translation) and counts its
/// deletion; with a colour, fills the square (0, 0)-(0.5, 0.5) at its opacity.
class CProbe : public C3DObjectBase
{
public:
    // Journal and counter are both optional: with null the probe draws without recording and is
    // destroyed without counting. Neither is owned, so both must outlive the probe.
    CProbe(char const* name, std::vector<std::string>* journal, int* deletions = nullptr)
        : m_name(name), m_journal(journal), m_deletions(deletions)
    {
    }
    ~CProbe() override
    {
        if (m_deletions)
            ++*m_deletions;
    }

    void DrawContent() override
    {
        // OpenGL stores matrices by column, so the translation sits in elements 12, 13 and 14.
        // Rounding gives text without decimals, so journal tests should use whole-number
        // positions: 0.25 and 0 would read the same.
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        if (m_journal)
            m_journal->push_back(m_name + "@" + std::to_string(std::lround(m[12])) + "," +
                                 std::to_string(std::lround(m[13])) + "," + std::to_string(std::lround(m[14])));
        if (m_colour)
        {
            // Opacity goes in as alpha, so a probe at the default opacity of 1 leaves an alpha of
            // 255 in the pixel.
            glColor4f(m_colour[0], m_colour[1], m_colour[2], GetOpacity());
            GLTest::Square(0, 0, 0.5f, 0.5f);
        }
    }

    // Points to three floats, red, green and blue, that must stay alive while the probe is drawn.
    // Null leaves the probe without any drawing of its own.
    float const* m_colour = nullptr;

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    int* m_deletions;
};

/// root at (1, 0, 0) holding a at (0, 2, 0), which holds c at (10, 0, 0), then b at (0, 0, 3).
struct CTree
{
    // Positions are set and the tree joined before a test attaches its listeners, so none of this
    // setup is counted.
    CTree()
    {
        root.SetPosition(1, 0, 0);
        a->SetPosition(0, 2, 0);
        c->SetPosition(10, 0, 0);
        b->SetPosition(0, 0, 3);
        a->AddChild(c);
        root.AddChild(a);
        root.AddChild(b);
    }

    // Journal and counter must stay declared before the root. Members are destroyed in reverse
    // order, and the root's destructor deletes the children, which still increment the counter.
    std::vector<std::string> journal;
    int deletions = 0;
    CProbe root{"root", &journal, &deletions};
    // Allocated with new because the tree takes them over: root deletes a and b, and a deletes c.
    // The tree has no destructor of its own for them.
    CProbe* a = new CProbe("a", &journal, &deletions);
    CProbe* b = new CProbe("b", &journal, &deletions);
    CProbe* c = new CProbe("c", &journal, &deletions);
};

// Puts a space between entries but none in front of the first; an empty list gives an empty
// string.
std::string Joined(std::vector<std::string> const& items)
{
    std::string text;
    for (std::string const& item : items)
        text += (text.empty() ? "" : " ") + item;
    return text;
}

} // namespace

TEST(C3DObjectBase, DrawsItsContentThenItsVisibleChildrenInOrderEachInsideTheTranslationsAboveIt)
{
    // The context has to be current before Draw, as each probe reads the model-view matrix from
    // it.
    GLTest::CCurrentContext gl(8, 8);
    const struct
    {
        const char* name;
        std::function<void(CTree&)> change;
        const char* drawn;
    } cases[] = {
        {"all visible", [](CTree&) {}, "root@1,0,0 a@1,2,0 c@11,2,0 b@1,0,3"},
        {"a leaf hidden", [](CTree& t) { t.b->SetVisible(false); }, "root@1,0,0 a@1,2,0 c@11,2,0"},
        {"a parent hidden hides its subtree", [](CTree& t) { t.a->SetVisible(false); }, "root@1,0,0 b@1,0,3"},
        {"shown again",
         [](CTree& t) {
             t.a->SetVisible(false);
             t.a->SetVisible(true);
         },
         "root@1,0,0 a@1,2,0 c@11,2,0 b@1,0,3"},
        // Whether the root is drawn is its viewer's choice: Draw itself draws a hidden root.
        {"the root hidden", [](CTree& t) { t.root.SetVisible(false); }, "root@1,0,0 a@1,2,0 c@11,2,0 b@1,0,3"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        // A new tree for each row keeps hidden objects and journal entries from carrying over into
        // the next case.
        CTree tree;
        row.change(tree);
        tree.root.Draw();
        EXPECT_EQ(row.drawn, Joined(tree.journal));
    }
}

TEST(C3DObjectBase, DrawLeavesTheModelViewStackAndMatrixAsItFoundThem)
{
    GLTest::CCurrentContext gl(8, 8);
    CTree tree;
    // A matrix other than the identity reveals a Draw that resets it instead of restoring it.
    glTranslatef(0.25f, 0.5f, -2.0f);
    // The extra level matters for the depth check: a surplus pop at the bottom of the stack only
    // raises an error and leaves the depth as it was, while here it would lower it. The matrix
    // would not show it, since a push copies the top.
    glPushMatrix();
    GLint depthBefore = 0, depthAfter = 0;
    float before[16], after[16];
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    tree.root.Draw();
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(depthBefore, depthAfter);
    // Compared exactly, as a popped matrix is the saved one bit for bit; translating back by the
    // negative offset could leave rounding errors.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(before[k], after[k]) << "element " << k;
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST(C3DObjectBase, HiddenChildrenLeaveTheirPixelsAtTheClearColourAndPositionsMoveWhatIsDrawn)
{
    // An 8 x 8 view over -1..1: each probe fills a 2 x 2 pixel square from its position.
    static const float kRed[] = {1, 0, 0};
    static const float kGreen[] = {0, 1, 0};
    GLTest::CCurrentContext gl(8, 8);
    C3DCompositeObject root;
    auto* left = new CProbe("left", nullptr);
    auto* right = new CProbe("right", nullptr);
    left->m_colour = kRed;
    right->m_colour = kGreen;
    // Eight pixels span two units, so column = (x + 1) * 4 and row = (1 - y) * 4 from the top. The
    // left edge x = -1 gives column 0, and x = 0.5 for the other probe gives column 6.
    left->SetPosition(-1, 0, 0);
    right->SetPosition(0.5f, -1, 0);
    root.AddChild(left);
    root.AddChild(right);
    const GLTest::CRGBA clear{0, 0, 0, 0}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    const struct
    {
        const char* name;
        bool leftVisible;
        GLTest::CRGBA atLeft, atRight;
    } cases[] = {
        {"both shown", true, red, green},
        {"left hidden", false, clear, green},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        left->SetVisible(row.leftVisible);
        // Without clearing for each row, the red square of the first case would still be there
        // when the left probe is hidden.
        glClear(GL_COLOR_BUFFER_BIT);
        root.Draw();
        // left: x -1..-0.5, y 0..0.5 = columns 0-1, rows 2-3; right: x 0.5..1, y -1..-0.5 =
        // columns 6-7, rows 6-7 (rows from the top).
        EXPECT_TRUE(GLTest::Near(row.atLeft, gl.Pixel(1, 2), 1));
        EXPECT_TRUE(GLTest::Near(row.atRight, gl.Pixel(6, 7), 1));
        EXPECT_TRUE(GLTest::Near(clear, gl.Pixel(4, 4), 1));
        // This pixel combines the left probe's column with the right probe's row, so it stays
        // clear only if each position moves its own probe alone.
        EXPECT_TRUE(GLTest::Near(clear, gl.Pixel(1, 6), 1));
    }
}

TEST(C3DObjectBase, EachSetterNotifiesOnlyWhenItShould)
{
    // NaN compares unequal to everything, itself included, so a plain test for a changed value
    // would let it through. The row below expects it to be ignored: no notification, and the
    // opacity stays 1.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        std::function<void(C3DObjectBase&)> before; // not counted
        std::function<void(C3DObjectBase&)> change;
        int notifications;
        bool visible;
        float opacity;
    } cases[] = {
        {"hiding", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetVisible(false); }, 1, false, 1.0f},
        {"hiding again", [](C3DObjectBase& o) { o.SetVisible(false); }, [](C3DObjectBase& o) { o.SetVisible(false); },
         0, false, 1.0f},
        {"showing", [](C3DObjectBase& o) { o.SetVisible(false); }, [](C3DObjectBase& o) { o.SetVisible(true); }, 1,
         true, 1.0f},
        {"showing a shown object", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetVisible(true); }, 0, true, 1.0f},
        {"a new opacity", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetOpacity(0.5f); }, 1, true, 0.5f},
        {"the same opacity", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetOpacity(1.0f); }, 0, true, 1.0f},
        {"a NaN opacity", [](C3DObjectBase&) {}, [nan](C3DObjectBase& o) { o.SetOpacity(nan); }, 0, true, 1.0f},
        {"a hidden object's opacity", [](C3DObjectBase& o) { o.SetVisible(false); },
         [](C3DObjectBase& o) { o.SetOpacity(0.25f); }, 0, false, 0.25f},
        {"a position", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetPosition(1, 2, 3); }, 1, true, 1.0f},
        {"the same position", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.SetPosition(0, 0, 0); }, 1, true, 1.0f},
        {"a child", [](C3DObjectBase&) {}, [](C3DObjectBase& o) { o.AddChild(new C3DCompositeObject); }, 1, true, 1.0f},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        C3DCompositeObject object;
        // Runs before the listener exists, so the notification from hiding the object in advance
        // is not part of the count.
        row.before(object);
        OrvexTest::CListening changed(object.GetChangedEvent());
        row.change(object);
        EXPECT_EQ(row.notifications, changed.Count());
        EXPECT_EQ(row.visible, object.IsVisible());
        // Exact comparison works because 0.25, 0.5 and 1 have exact float representations. For the
        // hidden object it also shows that the new value is stored although nobody is told.
        EXPECT_EQ(row.opacity, object.GetOpacity());
    }
}

TEST(C3DObjectBase, AChildsChangeReachesTheRootOnlyThroughVisibleAncestors)
{
    // A change climbs from c through a to the root and stops at the first hidden object, which
    // does not announce it either. With only the root hidden, a still counts 1 and the root 0.
    // Changing visibility is the exception at the object itself: hiding c is announced although c
    // is hidden afterwards, provided its ancestors are visible.
    const struct
    {
        const char* name;
        std::function<void(CTree&)> hide; // before counting
        std::function<void(CTree&)> change;
        int atRoot;
        int atA;
    } cases[] = {
        {"all visible", [](CTree&) {}, [](CTree& t) { t.c->SetOpacity(0.5f); }, 1, 1},
        {"the middle hidden", [](CTree& t) { t.a->SetVisible(false); }, [](CTree& t) { t.c->SetOpacity(0.5f); }, 0, 0},
        {"the root hidden", [](CTree& t) { t.root.SetVisible(false); }, [](CTree& t) { t.c->SetOpacity(0.5f); }, 0, 1},
        {"the leaf hidden", [](CTree& t) { t.c->SetVisible(false); }, [](CTree& t) { t.c->SetOpacity(0.5f); }, 0, 0},
        {"hiding the leaf", [](CTree&) {}, [](CTree& t) { t.c->SetVisible(false); }, 1, 1},
        {"hiding the leaf under a hidden middle", [](CTree& t) { t.a->SetVisible(false); },
         [](CTree& t) { t.c->SetVisible(false); }, 0, 0},
        {"hiding the middle", [](CTree&) {}, [](CTree& t) { t.a->SetVisible(false); }, 1, 1},
        {"a grandchild added", [](CTree&) {}, [](CTree& t) { t.c->AddChild(new C3DCompositeObject); }, 1, 1},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        CTree tree;
        row.hide(tree);
        // Listening starts after the tree is prepared, and both listeners are destroyed before the
        // tree whose events they use.
        OrvexTest::CListening atRoot(tree.root.GetChangedEvent());
        OrvexTest::CListening atA(tree.a->GetChangedEvent());
        row.change(tree);
        EXPECT_EQ(row.atRoot, atRoot.Count());
        EXPECT_EQ(row.atA, atA.Count());
    }
}

TEST(C3DObjectBase, DestroyingAnObjectDeletesEveryObjectOfItsSubtreeOnce)
{
    int deletions = 0;
    auto* root = new CProbe("root", nullptr, &deletions);
    auto* middle = new CProbe("middle", nullptr, &deletions);
    middle->AddChild(new CProbe("leaf", nullptr, &deletions));
    root->AddChild(middle);
    root->AddChild(new CProbe("sibling", nullptr, &deletions));
    middle->SetVisible(false); // hidden children are owned all the same
    delete root;
    // Root, middle, leaf and sibling make four; a missed object would give less, and one deleted
    // twice could push the count higher.
    EXPECT_EQ(4, deletions);
}

TEST(C3DObjectBase, RemovingAChildDeletesItsSubtreeOnceNotifiesAndLeavesAStrangerAlone)
{
    int deletions = 0;
    std::vector<std::string> journal;
    CProbe root("root", &journal, &deletions);
    auto* middle = new CProbe("middle", &journal, &deletions);
    middle->AddChild(new CProbe("leaf", &journal, &deletions));
    root.AddChild(middle);
    root.AddChild(new CProbe("sibling", &journal, &deletions));
    // It stands on the stack and was never added, so RemoveChild must neither delete it nor
    // announce a change.
    CProbe stranger("stranger", nullptr);
    {
        OrvexTest::CListening changes(root.GetChangedEvent());
        root.RemoveChild(&stranger);
        EXPECT_EQ(0, changes.Count());
        root.RemoveChild(middle);
        // Middle and its leaf are gone by the time RemoveChild returns, and the removal of the two
        // together counts as one change.
        EXPECT_EQ(2, deletions);
        EXPECT_EQ(1, changes.Count());
    }
    GLTest::CCurrentContext gl(8, 8);
    root.Draw();
    // The journal holds only what was drawn after the removal. The extra parentheses keep the
    // preprocessor from splitting the braced list at its comma into separate macro arguments.
    EXPECT_EQ((std::vector<std::string>{"root@0,0,0", "sibling@0,0,0"}), journal);
}

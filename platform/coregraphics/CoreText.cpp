// Core Text over fontconfig (finding faces), FreeType (faces and metrics, unhinted, in font
// units) and cairo's FreeType backend (drawing the glyphs).

#include "platform/coregraphics/CoreText.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "platform/coregraphics/KitPrivate.h"

namespace OrvexCG {
namespace {

// Turns attributed text into lines that can be measured and drawn. A font request goes through
// Match to a file, and OpenFont gives that file one FreeType face for measuring and another for
// cairo to draw from. CTLineCreateWithAttributedString fixes the glyphs, their positions, the
// width and the ink box once; the bounds functions and CTLineDraw only read them. FreeTypeLock
// covers face work, while g_drawnLock covers the record that CTLineDraw and RecordDrawnImage
// append to; the two locks are not held together. OrvexCTRecordDrawnLines must turn recording on
// before anything is kept, and doing so empties the earlier record.
constexpr CGFloat kDefaultSize = 12;
constexpr CGFloat kUIFontSize = 13;

/// FreeType's library is shared by every face: faces are made and freed under this lock, and
/// lines load the glyphs of every font under it (any thread may use a font).
std::mutex& FreeTypeLock()
{
    static std::mutex lock;
    return lock;
}

FT_Library Library()
{
    // Runs once, on first use. If FreeType does not start, the null is kept, so each later
    // OpenFont fails at its check instead of trying again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            std::fprintf(stderr, "CoreText: FreeType did not start\n");
        return made;
    }();
    return library;
}

FcConfig* Fonts()
{
    // The configuration is loaded once, on first use, and may be null, which Match tests before it
    // builds a pattern.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

/// Used by any thread: cairo draws from a face of its own (cairo locks it), and lines load
/// glyphs from face under FreeTypeLock.
struct Font : Payload
{
    FT_Face face = nullptr;                 // owned here
    cairo_font_face_t* cairoFace = nullptr; // one reference, owning the face it draws from
    CGFloat size = 0;
    std::string file;
    int index = 0;
    ~Font() override
    {
        // This has to come before the lock is taken: dropping the last reference runs DoneFace,
        // which takes the same non-recursive mutex, and would deadlock inside the guard. If cairo
        // still holds a reference of its own, DoneFace runs later and the drawn face outlives this
        // object.
        if (cairoFace)
            cairo_font_face_destroy(cairoFace);
        std::lock_guard<std::mutex> guard(FreeTypeLock());
        FT_Done_Face(face);
    }
    // Reads the flags of the opened face, not the traits that were asked for, which is what lets
    // CTFontCreateCopyWithSymbolicTraits detect a near match.
    CTFontSymbolicTraits Traits() const
    {
        CTFontSymbolicTraits traits = 0;
        if (face->style_flags & FT_STYLE_FLAG_BOLD)
            traits |= kCTFontBoldTrait;
        if (face->style_flags & FT_STYLE_FLAG_ITALIC)
            traits |= kCTFontItalicTrait;
        return traits;
    }
    /// Font units to points.
    double Scale() const { return double(size) / face->units_per_EM; }
};

Font* FontOf(CTFontRef font, const char* caller) { return As<Font>(font, "NSFont", caller); }

// Only the address matters: cairo uses it to tell one piece of user data from another.
const cairo_user_data_key_t kFaceKey{};

// Called by cairo when the last reference to its font face goes. It takes FreeTypeLock itself, so
// no code may release a cairo font face while holding that lock.
void DoneFace(void* face)
{
    std::lock_guard<std::mutex> guard(FreeTypeLock());
    FT_Done_Face(static_cast<FT_Face>(face));
}

/// A font of the file's face at index, which it opens twice (see Font).
CTFontRef OpenFont(const std::string& file, int index, CGFloat size)
{
    FT_Face face = nullptr, drawn = nullptr;
    {
        std::lock_guard<std::mutex> guard(FreeTypeLock());
        // The tests run in order, so a failure of the second open leaves the first face set; it is
        // freed here, directly, because the lock is already held. A failure before that leaves
        // face null.
        if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), index, &face) != 0 ||
            FT_New_Face(Library(), file.c_str(), index, &drawn) != 0)
        {
            if (face)
                FT_Done_Face(face);
            std::fprintf(stderr, "CoreText: cannot open the font file %s\n", file.c_str());
            return nullptr;
        }
    }
    // Characters are looked up through the active character map, and NextCodePoint yields Unicode
    // values. No other thread can reach these faces yet, so the lock is not needed.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Select_Charmap(drawn, FT_ENCODING_UNICODE);
    auto* payload = new Font;
    payload->face = face;
    // The load flags match the unhinted, outline-only measuring in
    // CTLineCreateWithAttributedString. With hinting, the drawn shapes could drift from the
    // measured widths and ink boxes.
    payload->cairoFace = cairo_ft_font_face_create_for_ft_face(drawn, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    // Ties the life of the drawn face to the cairo face, not to Font, since cairo may keep using
    // it after Font has dropped its reference.
    cairo_font_face_set_user_data(payload->cairoFace, &kFaceKey, drawn, DoneFace);
    payload->size = size;
    payload->file = file;
    payload->index = index;
    return static_cast<CTFontRef>(NewObject(KitClass("NSFont"), payload));
}

// A pattern may list several names for one face, so the index runs on until fontconfig reports no
// further value. The comparison ignores case.
bool HasName(FcPattern* pattern, const char* object, const char* name)
{
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(name)) == 0)
            return true;
    return false;
}

/// fontconfig's best face for the family with the traits: its file and index, and whether
/// the family is the one asked for.
bool Match(const char* family, CTFontSymbolicTraits traits, std::string& file, int& index, bool& sameFamily)
{
    if (Fonts() == nullptr)
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, traits & kCTFontBoldTrait ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, traits & kCTFontItalicTrait ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    // fontconfig needs both substitutions done, the configuration's rules first and the defaults
    // after, before FcFontMatch can rank faces properly.
    FcConfigSubstitute(Fonts(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Fonts(), pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return false;
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found)
    {
        // The path points into the match pattern, so it is copied before that pattern is destroyed
        // below.
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
            index = 0;
        // FcFontMatch returns the nearest face even for an unknown family, so success alone says
        // nothing about the name. CTFontCreateWithName accepts such a fallback;
        // CTFontCreateCopyWithSymbolicTraits refuses it.
        sameFamily = HasName(match, FC_FAMILY, family) || HasName(match, FC_POSTSCRIPT_NAME, family);
    }
    FcPatternDestroy(match);
    return found;
}

std::string TextOf(CFStringRef string)
{
    const char* text = CFStringGetCStringPtr(string, kCFStringEncodingUTF8);
    return text ? text : "";
}

/// Next code point of valid UTF-8 (CFStrings hold only valid UTF-8).
uint32_t NextCodePoint(const unsigned char*& p)
{
    const uint32_t c = *p++;
    if (c < 0x80)
        return c;
    // The lead byte gives the number of continuation bytes, and the mask keeps its payload bits.
    // For E2 82 AC, extra is 2 and the mask 0x0F, so cp goes 0x2, 0x82, 0x20AC, the euro sign.
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    uint32_t cp = c & (0x3F >> extra);
    // The test of *p stops at the terminating zero, so a sequence cut short does not carry the
    // pointer past the end of the string.
    for (int i = 0; i < extra && *p; ++i)
        cp = cp << 6 | (*p++ & 0x3F);
    return cp;
}

// A laid-out line, complete once CTLineCreateWithAttributedString returns. Without a font it has
// no glyphs, measures 0 and draws nothing.
struct Line : Payload
{
    CTFontRef font = nullptr; // retained
    // Positions are in text space, relative to the line's origin, with y at 0 on the baseline.
    // They do not include the context's text position.
    std::vector<cairo_glyph_t> glyphs;
    double width = 0;
    CGRect ink = CGRectZero; // text space, y up
    CGFloat color[4] = {0, 0, 0, 1};
    bool underline = false;
    std::string text; // UTF-8, for the record of drawn lines
    ~Line() override
    {
        if (font)
            CFRelease(font);
    }
};

Line* LineOf(CTLineRef line, const char* caller) { return As<Line>(line, "CTLine", caller); }

// The record of drawn lines (OrvexCTRecordDrawnLines).
struct SDrawnLine
{
    std::string text;
    CGRect device;
    const void* pixels;
    CGPoint viewOrigin;
    size_t order;
};
// Guards the record, the view origin, the order counter and the two leave-out lists. g_recording
// is atomic so that drawing can test it without taking this lock while recording is off.
std::mutex g_drawnLock;
std::atomic<bool> g_recording{false};
std::vector<SDrawnLine> g_drawn; // room for the cap from the start: texts handed out stay put
CGPoint g_viewOrigin = {0, 0};
std::vector<OrvexDrawnImage> g_drawnImages;
// One counter serves lines and images, so their draws can be put back in sequence: a line, an
// image and a line get 0, 1 and 2, although the second line has index 1 in g_drawn.
size_t g_drawnOrder = 0;
// Indices into g_drawn and g_drawnImages respectively, not values of the shared order counter.
std::vector<size_t> g_leftOutLines, g_leftOutImages;

bool LeftOut(const std::vector<size_t>& list, size_t index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

/// FreeType renders less than this many device pixels per em; asked for more through cairo, the
/// context fails for good.
constexpr double kMaxDeviceEm = 65536;

/// The most device pixels one em of the context's font spans along any direction.
double DeviceEm(cairo_t* cr)
{
    cairo_matrix_t font, ctm, device;
    cairo_get_font_matrix(cr, &font);
    cairo_get_matrix(cr, &ctm);
    cairo_matrix_multiply(&device, &font, &ctm);
    // The larger singular value of the linear part.
    const double a = device.xx, b = device.yx, c = device.xy, d = device.yy;
    // A size 12 font under a doubling CTM has a = 24 and d = -24: sum is 1152, the inner root is
    // 0, and the result is sqrt(576) = 24. Rounding can push that inner difference just below zero
    // for even scaling, hence the max.
    const double sum = a * a + b * b + c * c + d * d, det = a * d - b * c;
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

/// The font of a line whose text names none, opened once and kept.
CTFontRef DefaultLineFont()
{
    // The static keeps its own reference for the life of the program; each line that uses the font
    // retains it again. A failed first attempt is kept as null too.
    static CTFontRef font = CTFontCreateWithName(CFSTR("DejaVu Sans"), kDefaultSize, nullptr);
    return font;
}

} // namespace

// Notes the image and returns whether the caller should go on and draw it. With recording off the
// answer is true, without touching the lock.
bool RecordDrawnImage(Context* c, CGRect r, size_t width, size_t height)
{
    if (!g_recording)
        return true;
    std::lock_guard<std::mutex> lock(g_drawnLock);
    const size_t index = g_drawnImages.size();
    if (index < kOrvexCTMaxDrawnLines)
    {
        // Two opposite corners are converted, then sorted by min and fabs, because the matrix may
        // flip y. Under y' = 100 - y, a 30 by 40 rectangle at (10, 20) gives corners (10, 80) and
        // (40, 40), so the box is 30 by 40 at (10, 40).
        double x0 = r.origin.x, y0 = r.origin.y, x1 = r.origin.x + r.size.width, y1 = r.origin.y + r.size.height;
        c->SyncMatrix();
        cairo_user_to_device(c->cr, &x0, &y0);
        cairo_user_to_device(c->cr, &x1, &y1);
        g_drawnImages.push_back({CGRectMake(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)),
                                 c->data, g_viewOrigin, width, height, g_drawnOrder++});
    }
    // Tested after the push, so an image on the leave-out list is still in the record and later
    // indices do not shift.
    return !LeftOut(g_leftOutImages, index);
}

} // namespace OrvexCG

using namespace OrvexCG;

extern "C" {

const CFStringRef kCTFontAttributeName = CFSTR("NSFont");
const CFStringRef kCTForegroundColorAttributeName = CFSTR("CTForegroundColor");
const CFStringRef kCTUnderlineStyleAttributeName = CFSTR("NSUnderline");

CTFontRef CTFontCreateWithName(CFStringRef name, CGFloat size, const CGAffineTransform* matrix)
{
    const char* family = name ? CFStringGetCStringPtr(name, kCFStringEncodingUTF8) : nullptr;
    if (family == nullptr || matrix != nullptr)
    {
        std::fprintf(stderr, "CoreText: CTFontCreateWithName needs a name and no matrix\n");
        return nullptr;
    }
    std::string file;
    int index = 0;
    bool sameFamily = false;
    // Traits of 0 ask for the regular upright face. sameFamily is not checked, so the fallback
    // family is accepted.
    if (!Match(family, 0, file, index, sameFamily))
    {
        std::fprintf(stderr, "CoreText: no font file for \"%s\"\n", family);
        return nullptr;
    }
    // A negative size is treated like 0 and gives 12 points.
    return OpenFont(file, index, size > 0 ? size : kDefaultSize);
}

CTFontRef CTFontCreateCopyWithSymbolicTraits(CTFontRef font, CGFloat size, const CGAffineTransform* matrix,
                                             CTFontSymbolicTraits traitValue, CTFontSymbolicTraits traitMask)
{
    Font* original = FontOf(font, "CTFontCreateCopyWithSymbolicTraits");
    if (original == nullptr || matrix != nullptr)
        return nullptr;
    const CTFontSymbolicTraits known = kCTFontBoldTrait | kCTFontItalicTrait;
    // The mask chooses which traits change. A bold font (2) with value 1 and mask 1 gives 2 | 1 =
    // 3, bold italic; with value 0 and mask 2 it gives 0, the regular face. Bits other than bold
    // and italic are dropped.
    const CTFontSymbolicTraits wanted = ((original->Traits() & ~traitMask) | (traitValue & traitMask)) & known;
    std::string file;
    int index = 0;
    bool sameFamily = false;
    if (!Match(original->face->family_name, wanted, file, index, sameFamily) || !sameFamily)
        return nullptr;
    CTFontRef copy = OpenFont(file, index, size > 0 ? size : original->size);
    // fontconfig may answer with the nearest face of the right family, such as a regular one when
    // there is no bold. The opened face's own flags decide, and a mismatch is released.
    if (copy && FontOf(copy, "CTFontCreateCopyWithSymbolicTraits")->Traits() != wanted)
    {
        CFRelease(copy);
        return nullptr;
    }
    return copy;
}

CTFontRef CTFontCreateUIFontForLanguage(CTFontUIFontType uiType, CGFloat size, CFStringRef)
{
    if (uiType != kCTFontSystemFontType)
    {
        std::fprintf(stderr, "CoreText: UI font type %u is not here (only the system font, 2)\n", unsigned(uiType));
        return nullptr;
    }
    return CTFontCreateWithName(CFSTR("DejaVu Sans"), size > 0 ? size : kUIFontSize, nullptr);
}

CFStringRef CTFontCopyFamilyName(CTFontRef font)
{
    Font* f = FontOf(font, "CTFontCopyFamilyName");
    return f ? CFStringCreateWithCString(nullptr, f->face->family_name ? f->face->family_name : "",
                                         kCFStringEncodingUTF8)
             : nullptr;
}

CGFloat CTFontGetSize(CTFontRef font)
{
    Font* f = FontOf(font, "CTFontGetSize");
    return f ? f->size : 0;
}

CTFontSymbolicTraits CTFontGetSymbolicTraits(CTFontRef font)
{
    Font* f = FontOf(font, "CTFontGetSymbolicTraits");
    return f ? f->Traits() : 0;
}

CTLineRef CTLineCreateWithAttributedString(CFAttributedStringRef string)
{
    CFStringRef text = string ? CFAttributedStringGetString(string) : nullptr;
    if (text == nullptr)
        return nullptr;
    auto* line = new Line;
    // An empty line has no run and so no font: it measures 0 wide and 0 high.
    if (CFStringGetLength(text) == 0)
        return static_cast<CTLineRef>(NewObject(KitClass("CTLine"), line));
    // Attributes are read at index 0 only, so those of the first character apply to the whole
    // line.
    CFTypeRef font = CFAttributedStringGetAttribute(string, 0, kCTFontAttributeName, nullptr);
    // The attribute is borrowed from the string, so the line retains it to balance the release in
    // ~Line. A value that is not a font falls through to the default font.
    if (font && FontOf(static_cast<CTFontRef>(font), "CTLineCreateWithAttributedString"))
        line->font = static_cast<CTFontRef>(CFRetain(font));
    else if (CTFontRef fallback = DefaultLineFont())
        line->font = static_cast<CTFontRef>(CFRetain(fallback));
    CFTypeRef color = CFAttributedStringGetAttribute(string, 0, kCTForegroundColorAttributeName, nullptr);
    if (color)
        if (Color* c = As<Color>(color, "CGColor", "CTLineCreateWithAttributedString"))
            c->ToRGBA(line->color);
    int32_t underline = 0;
    // If the value cannot be read as a number, underline stays 0. Any nonzero style draws the same
    // single underline.
    if (CFTypeRef style = CFAttributedStringGetAttribute(string, 0, kCTUnderlineStyleAttributeName, nullptr))
        CFNumberGetValue(static_cast<CFNumberRef>(style), kCFNumberSInt32Type, &underline);
    line->underline = underline != kCTUnderlineStyleNone;

    Font* f = line->font ? FontOf(line->font, "CTLineCreateWithAttributedString") : nullptr;
    if (f)
    {
        const std::string utf8 = TextOf(text);
        line->text = utf8;
        const double scale = f->Scale();
        double x = 0, left = 0, right = 0, bottom = 0, top = 0;
        bool inked = false;
        // Held over the whole loop: a face has one glyph slot, which each FT_Load_Glyph
        // overwrites, and m below refers into it. Another line being measured with the same font
        // would otherwise change the metrics midway.
        std::lock_guard<std::mutex> guard(FreeTypeLock());
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.c_str()); *p;)
        {
            // A character the font lacks gets index 0, the font's missing-glyph shape, which is
            // still placed and advanced past.
            const FT_UInt index = FT_Get_Char_Index(f->face, NextCodePoint(p));
            // FT_LOAD_NO_SCALE leaves metrics in font units, so the scaling happens here in
            // doubles and widths grow linearly with size. A glyph that fails to load is skipped
            // and adds no width.
            if (FT_Load_Glyph(f->face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
                continue;
            const FT_Glyph_Metrics& m = f->face->glyph->metrics;
            line->glyphs.push_back(cairo_glyph_t{index, x, 0});
            // Blank glyphs such as a space move the pen but must not stretch the ink box.
            if (m.width > 0 && m.height > 0)
            {
                // With scale 0.01 and the pen at 6, bearings of 50 and 700 and a size of 500 by
                // 710 give x from 6.5 to 11.5 and y from -0.1 to 7.
                const double x0 = x + m.horiBearingX * scale, x1 = x0 + m.width * scale;
                const double y1 = m.horiBearingY * scale, y0 = y1 - m.height * scale;
                // The first inked glyph sets the box outright. Comparing it with the initial zeros
                // would pull the box to the origin even where no ink lies there.
                left = inked ? std::min(left, x0) : x0;
                right = inked ? std::max(right, x1) : x1;
                bottom = inked ? std::min(bottom, y0) : y0;
                top = inked ? std::max(top, y1) : y1;
                inked = true;
            }
            x += m.horiAdvance * scale;
        }
        line->width = x;
        if (inked)
            line->ink = CGRectMake(CGFloat(left), CGFloat(bottom), CGFloat(right - left), CGFloat(top - bottom));
    }
    return static_cast<CTLineRef>(NewObject(KitClass("CTLine"), line));
}

double CTLineGetTypographicBounds(CTLineRef ref, CGFloat* ascent, CGFloat* descent, CGFloat* leading)
{
    Line* line = LineOf(ref, "CTLineGetTypographicBounds");
    Font* f = line && line->font ? FontOf(line->font, "CTLineGetTypographicBounds") : nullptr;
    const double scale = f ? f->Scale() : 0;
    // FreeType gives the descender as negative below the baseline, so it is negated. At scale
    // 0.01, 900, -200 and a height of 1200 become ascent 9, descent 2 and leading 12 - 9 - 2 = 1;
    // the max below keeps leading from going negative.
    const double up = f ? f->face->ascender * scale : 0, down = f ? -f->face->descender * scale : 0;
    if (ascent)
        *ascent = CGFloat(up);
    if (descent)
        *descent = CGFloat(down);
    if (leading)
        *leading = f ? CGFloat(std::max(0.0, f->face->height * scale - up - down)) : 0;
    return line ? line->width : 0;
}

CGRect CTLineGetImageBounds(CTLineRef ref, CGContextRef context)
{
    Line* line = LineOf(ref, "CTLineGetImageBounds");
    if (line == nullptr)
        return CGRectZero;
    CGRect bounds = line->ink;
    if (context)
    {
        // Only the text position is added; the text matrix is not applied to the box.
        const CGPoint position = CGContextGetTextPosition(context);
        bounds.origin.x += position.x;
        bounds.origin.y += position.y;
    }
    return bounds;
}

void CTLineDraw(CTLineRef ref, CGContextRef context)
{
    Line* line = LineOf(ref, "CTLineDraw");
    Context* c = ContextOf(context, "CTLineDraw");
    Font* f = line && line->font ? FontOf(line->font, "CTLineDraw") : nullptr;
    // An empty line has no font and leaves here, so it takes no place in the record.
    if (line == nullptr || c == nullptr || f == nullptr)
        return;
    c->BeginDrawing();
    cairo_t* cr = c->cr;
    // Covers the matrix, font, options and source set below, but not the current path, which cairo
    // leaves out of its saved state.
    cairo_save(cr);
    c->SetTextSpace();
    cairo_set_font_face(cr, f->cairoFace);
    // cairo's glyph space runs y down, CG's text space y up.
    cairo_matrix_t fontMatrix;
    cairo_matrix_init(&fontMatrix, f->size, 0, 0, -f->size, 0, 0);
    cairo_set_font_matrix(cr, &fontMatrix);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, c->state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Metric hinting would round glyph metrics to whole device pixels, at odds with the fractional
    // positions stored in the line.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    bool leftOut = false;
    if (g_recording)
    {
        std::lock_guard<std::mutex> lock(g_drawnLock);
        // The size before the push is this line's own index. The check uses it even for a line
        // that ends up left out, so recorded indices stay the same from one run of drawing to the
        // next.
        leftOut = LeftOut(g_leftOutLines, g_drawn.size());
        if (g_drawn.size() < kOrvexCTMaxDrawnLines)
        {
            CGFloat ascent = 0, descent = 0;
            CTLineGetTypographicBounds(ref, &ascent, &descent, nullptr);
            // The corners are in text space, so this must follow SetTextSpace. The box spans the
            // advance width, not the ink, and CTLineGetTypographicBounds may be called here
            // because it takes no lock.
            double x0 = 0, y0 = ascent, x1 = line->width, y1 = -descent;
            cairo_user_to_device(cr, &x0, &y0);
            cairo_user_to_device(cr, &x1, &y1);
            const CGRect device = CGRectMake(std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0));
            g_drawn.push_back({line->text, device, c->data, g_viewOrigin, g_drawnOrder++});
        }
    }
    // The record already has the line; this exit must still undo cairo_save and match
    // BeginDrawing.
    if (leftOut)
    {
        cairo_restore(cr);
        c->EndDrawing();
        return;
    }
    c->SetSource(line->color);
    // The caller's unfinished path is set aside so that the underline's fill neither paints nor
    // clears it. Copying and appending both happen in text space, before cairo_restore, so the
    // path returns to the same device position.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (!line->glyphs.empty())
    {
        const double em = DeviceEm(cr);
        if (em < kMaxDeviceEm)
            cairo_show_glyphs(cr, line->glyphs.data(), int(line->glyphs.size()));
        else
            std::fprintf(stderr, "CoreText: CTLineDraw: glyphs of %g device pixels per em are not drawn (FreeType takes %g at most)\n",
                         em, kMaxDeviceEm - 1);
    }
    if (line->underline && line->width > 0)
    {
        const double scale = f->Scale();
        // FreeType's underline position is the middle of the stroke, so half the thickness is
        // taken off. At scale 0.01, position -100 and thickness 50 give a centre of -1 and a
        // thickness raised to 1, covering y from -1.5 to -0.5.
        const double thickness = std::max(1.0, f->face->underline_thickness * scale);
        const double centre = f->face->underline_position * scale;
        cairo_rectangle(cr, 0, centre - thickness / 2, line->width, thickness);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_restore(cr);
    c->EndDrawing();
}

void OrvexCTRecordDrawnLines(bool on)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    if (on)
    {
        g_drawn.clear();
        // Short strings may keep their characters inside the string object, so growing the vector
        // would move them. Reserving the full cap keeps pointers from OrvexCTDrawnLineAt good
        // while lines are added. Stopping clears nothing, so the record can be read afterwards.
        g_drawn.reserve(kOrvexCTMaxDrawnLines);
        g_drawnImages.clear();
        g_drawnOrder = 0;
        g_leftOutLines.clear();
        g_leftOutImages.clear();
    }
    g_recording = on;
}

void OrvexCTLeaveOutDrawn(const size_t* lines, size_t lineCount, const size_t* images, size_t imageCount)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    // Replaces the earlier list instead of adding to it. A null pointer counts as an empty list,
    // whatever the count says.
    g_leftOutLines.assign(lines, lines + (lines ? lineCount : 0));
    g_leftOutImages.assign(images, images + (images ? imageCount : 0));
}

size_t OrvexCGDrawnImageCount(void)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    return g_drawnImages.size();
}

bool OrvexCGDrawnImageAt(size_t index, OrvexDrawnImage* image)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    if (image == nullptr || index >= g_drawnImages.size())
        return false;
    *image = g_drawnImages[index];
    return true;
}

void OrvexCTSetViewOrigin(CGPoint origin)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    g_viewOrigin = origin;
}

size_t OrvexCTDrawnLineCount(void)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    return g_drawn.size();
}

bool OrvexCTDrawnLineAt(size_t index, OrvexDrawnLine* line)
{
    std::lock_guard<std::mutex> lock(g_drawnLock);
    if (line == nullptr || index >= g_drawn.size())
        return false;
    // Hands out the record's own characters without copying; the other fields are copied.
    line->text = g_drawn[index].text.c_str();
    line->device = g_drawn[index].device;
    line->pixels = g_drawn[index].pixels;
    line->viewOrigin = g_drawn[index].viewOrigin;
    line->order = g_drawn[index].order;
    return true;
}

} // extern "C"

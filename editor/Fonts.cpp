#include "editor/Fonts.h"

#include "resources/Resources.h"

namespace Quarnel {
namespace {

// A font's height means the sum of the ascent and the descent, and Windows and FreeType read those from different
// tables of the file. This typeface is sized by its capitals instead, so that text fits the panel alike everywhere.
class CapitalSizedTypeface final : public juce::Typeface {
public:
    CapitalSizedTypeface(const juce::String& fileName, Ptr platformFace)
        : Typeface(fileName, "Regular"), face(std::move(platformFace)) {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        juce::Path capital;
        face->getGlyphPositions("H", glyphs, offsets);
        if (face->getOutlineForGlyph(glyphs.getFirst(), capital) && !capital.isEmpty())
            scale = Fonts::CapitalHeight / capital.getBounds().getHeight();
    }

    float getAscent() const override { return Fonts::Ascent; }
    float getDescent() const override { return 1 - Fonts::Ascent; }
    float getHeightToPointsFactor() const override { return scale * face->getHeightToPointsFactor(); }
    float getStringWidth(const juce::String& text) override { return scale * face->getStringWidth(text); }

    void getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& offsets) override {
        face->getGlyphPositions(text, glyphs, offsets);
        for (float& offset : offsets)
            offset *= scale;
    }

    bool getOutlineForGlyph(int glyph, juce::Path& path) override {
        const bool found = face->getOutlineForGlyph(glyph, path);
        path.applyTransform(juce::AffineTransform::scale(scale));
        return found;
    }

    // JUCE's own hinting favours the lower case, and blurs the tops of small capitals. This puts them on a whole pixel.
    juce::EdgeTable* getEdgeTableForGlyph(int glyph, const juce::AffineTransform& transform, float height) override {
        juce::Path path;
        if (!getOutlineForGlyph(glyph, path) || path.isEmpty())
            return nullptr;
        const float capitalPixels = Fonts::CapitalHeight * height;
        const auto fitted =
            juce::AffineTransform::scale(1, std::round(capitalPixels) / capitalPixels).followedBy(transform);
        return new juce::EdgeTable(path.getBoundsTransformed(fitted).getSmallestIntegerContainer().expanded(1, 0), path,
                                   fitted);
    }

private:
    const Ptr face;
    float scale = 1;
};

juce::Font Load(const char* fileName) {
    const std::string_view file = Resources::Find(Resources::Fonts(), fileName);
    const auto face = juce::Typeface::createSystemTypefaceFor(file.data(), file.size());
    return juce::Typeface::Ptr(new CapitalSizedTypeface(fileName, face));
}

} // namespace

Fonts::Fonts() {
    const juce::Font label = Load("RobotoCondensed-Medium.ttf");
    fonts = {Load("Play-Bold.ttf"), Load("Play-Regular.ttf"), label, label, Load("RobotoCondensed-Bold.ttf")};
}

} // namespace Quarnel

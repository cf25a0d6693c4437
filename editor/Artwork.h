#pragma once

#include "editor/Fonts.h"
#include "editor/Picture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Quarnel {

// The decoded pictures, some 70 MB, and the fonts. Editors hold it through a juce::SharedResourcePointer, so that all
// open editors share one and the last to close releases it.
class Artwork {
public:
    Artwork();

    // A null image for Picture::None.
    const juce::Image& GetPicture(Picture picture) const { return pictures[static_cast<size_t>(picture)]; }
    const juce::Font& GetFont(FontSlot slot) const { return (*fonts)[slot]; }

    static std::unique_ptr<juce::Drawable> MakeDrawing(Drawing drawing);

private:
    std::array<juce::Image, NumPictures + 1> pictures;
    juce::SharedResourcePointer<Fonts> fonts;
};

} // namespace Quarnel

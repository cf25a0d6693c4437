// Draws every picture of the editor into the folder given. scripts/artwork runs it.

#include "editor/Fonts.h"
#include "plugin/ResFiltFilter.h"
#include "tools/artwork/Drawings.h"
#include "tools/artwork/Keys.h"
#include "tools/artwork/Knobs.h"
#include "tools/artwork/Panel.h"

#include <future>
#include <iostream>

namespace Quarnel::Art {
namespace {

// A strip takes its size from the first row that shows it.
juce::Image RenderStrip(Picture picture, const LayoutList& layout) {
    // Each picture drawn here must appear in some row as its first or second picture, since the
    // search result is used without a test for the end.
    const LayoutRecord& row = *std::ranges::find_if(
        layout, [picture](const LayoutRecord& r) { return r.picture == picture || r.secondPicture == picture; });
    const int frames = PictureFiles[static_cast<size_t>(picture)].frames;

    // The rings and the LED go by picture before the row's type is asked, so a knob row that shows
    // a ring as one of its two pictures yields the ring.
    if (picture == Picture::DepthRing || picture == Picture::ValueRing)
        return RenderRing(row, frames, picture == Picture::DepthRing);
    if (picture == Picture::Led)
        return RenderLed(row);
    if (row.type == RowType::Knob)
        return RenderKnob(row, picture, frames);
    if (row.type == RowType::ItemSelector)
        return RenderItemSelector(row, frames);
    return RenderButton(row, picture == row.secondPicture);
}

// Each pixel the mean of four, which a single step to a quarter would not take.
juce::Image Halved(const juce::Image& picture) {
    return picture.rescaled(picture.getWidth() / 2, picture.getHeight() / 2);
}

// The PNG is complete in memory before the file is touched, so a failed encoding leaves an earlier
// picture as it was.
bool Save(const juce::File& folder, Picture picture, const juce::Image& image) {
    juce::MemoryOutputStream png;
    const juce::File file = folder.getChildFile(PictureFiles[static_cast<size_t>(picture)].name);
    return juce::PNGImageFormat().writeImageToStream(image, png) &&
           file.replaceWithData(png.getData(), png.getDataSize());
}

bool DrawAll(const juce::File& folder) {
    const juce::ScopedJuceInitialiser_GUI gui;
    const juce::SharedResourcePointer<Fonts> fonts;
    ResFiltFilter processor;
    const LayoutList layout(
        [&](int index) -> const ConvertValue& { return *processor.GetParam(index).GetConverter(); });

    // The tasks use the layout and the folder by reference. A future from std::async waits in its
    // destructor, and this vector is destroyed before the layout, so no task outlives them even
    // when an exception leaves the function.
    std::vector<std::future<bool>> strips;
    for (auto i = static_cast<size_t>(Picture::CutoffKnob); i < NumPictures; ++i)
        strips.push_back(std::async(std::launch::async, [&, picture = static_cast<Picture>(i)] {
            return Save(folder, picture, RenderStrip(picture, layout));
        }));

    const juce::Image panel = RenderPanel(layout, FullSizePrint);
    bool saved = Save(folder, Picture::Background2x, panel);
    // With &= the right side still runs after a failure, so one file that cannot be written does
    // not keep the others from being tried.
    saved &= Save(folder, Picture::Background, Halved(panel));
    // Two halvings make up the divisor of 4 for which SmallPrint is set.
    saved &= Save(folder, Picture::BackgroundSmall, Halved(Halved(RenderPanel(layout, SmallPrint))));
    for (size_t i = 0; i < DrawingFiles.size(); ++i)
        saved &=
            folder.getChildFile(DrawingFiles[i]).replaceWithText(MakeSvg(static_cast<Drawing>(i)), false, false, "\n");
    for (auto& strip : strips)
        saved &= strip.get();
    return saved;
}

} // namespace
} // namespace Quarnel::Art

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Usage: vorlane_artwork FOLDER\n";
        return 2;
    }
    if (!Quarnel::Art::DrawAll(juce::File::getCurrentWorkingDirectory().getChildFile(argv[1]))) {
        std::cerr << "Cannot write the pictures into " << argv[1] << "\n";
        return 1;
    }
}

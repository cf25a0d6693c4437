/*
 * Finds the resource files by name, decodes the pictures once at construction, and builds a new
 * drawing for each request.
 */
#include "editor/Artwork.h"

#include "resources/Resources.h"

namespace Quarnel {

Artwork::Artwork() {
    // GetPicture indexes by the enum, so PictureFiles must keep its order. The extra last image
    // stays null.
    for (size_t i = 0; i < NumPictures; ++i) {
        const std::string_view file = Resources::Find(Resources::Pictures(), PictureFiles[i].name);
        pictures[i] = juce::ImageFileFormat::loadFrom(file.data(), file.size());
    }
}

std::unique_ptr<juce::Drawable> Artwork::MakeDrawing(Drawing drawing) {
    const std::string_view file = Resources::Find(Resources::Pictures(), DrawingFiles[static_cast<size_t>(drawing)]);
    return juce::Drawable::createFromImageData(file.data(), file.size());
}

} // namespace Quarnel

#pragma once
// A picture known to the engine: its file and its size in pixels. The pixels themselves are loaded
// by the renderer that draws it and kept in `rendererData`, so that headless runs never decode.
#include <memory>
#include <string>

#include "engine/Geometry.h"

namespace engine {

class Texture {
public:
    Texture(std::string path, int width, int height) : path_(std::move(path)), width_(width), height_(height) {}
    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Owned by the renderer (an uploaded texture, say); dropped with the texture.
    std::shared_ptr<void> rendererData;
    // The grey copy for disabled items, made on first use by the renderer.
    std::shared_ptr<void> grayData;

private:
    std::string path_;
    int width_;
    int height_;
};

using TexturePtr = std::shared_ptr<Texture>;

// Reads a PNG or JPEG file's size from its header. False when the file is missing or is neither.
bool readImageSize(const std::string& fullPath, int& width, int& height);

}  // namespace engine

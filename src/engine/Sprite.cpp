#include "engine/Sprite.h"

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
std::function<Size(const std::string&)>& sizeLookup() {
    static std::function<Size(const std::string&)> fn;
    return fn;
}
}  // namespace

void Sprite::setExpectedSizeLookup(std::function<Size(const std::string&)> lookup) { sizeLookup() = std::move(lookup); }

Size Sprite::expectedSizeFor(const std::string& imageName) {
    if (sizeLookup()) return sizeLookup()(imageName);
    return {};
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create(const std::string& imageName) {
    auto s = std::make_shared<Sprite>();
    if (!imageName.empty()) s->setImage(imageName);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frame);
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& tex) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(tex);
    return s;
}

bool Sprite::setImage(const std::string& imageName) {
    imageName_ = imageName;
    if (!imageName.empty() && imageName[0] == '#') return setSpriteFrame(imageName.substr(1));
    auto tex = Director::getInstance()->getTextureCache().addImage(imageName);
    if (!tex) {
        frame_.reset();
        texture_.reset();
        Size s = expectedSizeFor(imageName);
        rect_ = Rect(0, 0, s.width, s.height);
        setContentSize(s);
        markVisualDirty();
        return false;
    }
    setTexture(tex);
    imageName_ = imageName;
    return true;
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    auto frame = Director::getInstance()->getSpriteFrameCache().getSpriteFrameByName(frameName);
    imageName_ = "#" + frameName;
    if (!frame) {
        frame_.reset();
        texture_.reset();
        Size s = expectedSizeFor(imageName_);
        rect_ = Rect(0, 0, s.width, s.height);
        setContentSize(s);
        markVisualDirty();
        return false;
    }
    setSpriteFrame(frame);
    imageName_ = "#" + frameName;
    return true;
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    frame_ = frame;
    if (!frame) return;
    imageName_ = "#" + frame->name;
    texture_ = frame->texture;
    rect_ = frame->rect;
    rotated_ = frame->rotated;
    setContentSize(frame->originalSize);
    markVisualDirty();
}

void Sprite::setTexture(const TexturePtr& tex) {
    texture_ = tex;
    frame_.reset();
    rotated_ = false;
    if (tex) {
        imageName_ = tex->getPath();
        rect_ = Rect(0, 0, tex->getContentSize().width, tex->getContentSize().height);
        setContentSize(tex->getContentSize());
    }
    markVisualDirty();
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    setContentSize(r.size);
    markVisualDirty();
}

void Sprite::setFlippedX(bool f) {
    flipX_ = f;
    markVisualDirty();
}

void Sprite::setFlippedY(bool f) {
    flipY_ = f;
    markVisualDirty();
}

void Sprite::setGray(bool g) {
    gray_ = g;
    markVisualDirty();
}

void Sprite::setAdditive(bool a) {
    additive_ = a;
    markVisualDirty();
}

void Sprite::draw(Renderer& r, const AffineTransform& world, const DrawState& state) { r.drawSprite(*this, world, state); }

}  // namespace engine

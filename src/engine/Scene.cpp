/*
 * Sizes scenes and layers to the design area when they are made.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Without a director the node keeps its default size.
    if (Director* d = Director::peekInstance()) setContentSize(d->getWinSize());
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::peekInstance()) setContentSize(d->getWinSize());
}

}  // namespace engine

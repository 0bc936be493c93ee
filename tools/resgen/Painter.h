#pragma once
// Draws one manifest entry into a canvas of the entry's size, by its "draw" kind: a transparent
// picture, a plain fill, a panel with a border, a button with an optional caption, a round icon
// with a sign, a text sign (glyph), a caption picture (label), a strip of digits, a disc, a ring,
// a spinner, a soft light, a ray of light, an avatar silhouette, a card part or the table.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "Fonts.h"
#include "engine/Status.h"

namespace resgen {

class Painter {
public:
    using Json = nlohmann::ordered_json;

    explicit Painter(Fonts& fonts) : fonts_(fonts) {}

    // Fails on an unknown kind or a malformed colour; the canvas is then left as drawn so far.
    engine::Status paint(const Json& data, Canvas& canvas);

    static bool knowsKind(const std::string& kind);

private:
    struct Context;
    using Step = void (Painter::*)(Context&);
    static const std::map<std::string, Step>& kinds();

    void panel(Context& c);
    void button(Context& c);
    void icon(Context& c);
    void glyph(Context& c);
    void label(Context& c);
    void digits(Context& c);
    void disc(Context& c);
    void ring(Context& c);
    void spinner(Context& c);
    void light(Context& c);
    void ray(Context& c);
    void aimedRay(Context& c, const Color& base, float fx, float fy);
    void avatar(Context& c);
    void card(Context& c);
    void table(Context& c);

    Fonts& fonts_;
};

}  // namespace resgen

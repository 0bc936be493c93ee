/*
 * Draws a picture from a JSON description whose "draw" value names the kind. paint wraps the
 * description and canvas in a Context, looks the kind up in kinds() and calls the matching method,
 * which reads its options through the Context and lays shapes on the canvas from back to front.
 * Shapes are distance functions handed to Canvas::paint, glows and beams are blended pixel by
 * pixel, and texts come from fonts_. A bad option does not stop the drawing: the first error is
 * kept in the Context and paint returns it at the end.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace resgen {

namespace {

constexpr float kPi = 3.14159265358979f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

// The signed distance to a rounded rectangle, negative inside. By symmetry one corner is enough:
// the point is measured against the rectangle shrunk by r, and r is then taken off again. For a
// box of 100 x 40 with r 10, a point 5 to the right of the middle of its right side has qx 15, qy
// -10 and distance 15 - 10 = 5.
float roundRectDistance(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hw = (x1 - x0) / 2, hh = (y1 - y0) / 2;
    // A radius beyond half a side would turn the shrunken rectangle inside out, so it is limited
    // and the ends become half circles at most.
    r = std::min({r, hw, hh});
    float qx = std::abs(px - cx) - (hw - r), qy = std::abs(py - cy) - (hh - r);
    float outside = length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float circleDistance(float px, float py, float cx, float cy, float r) { return length(px - cx, py - cy) - r; }

// Close to the true distance near the edge, which is all the soft edge needs.
float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
    // n is 1 on the outline, and the smaller radius turns it back into pixels: with rx 100 and ry
    // 50, a point 60 below the centre has n 1.2 and distance 10. Both radii must be above zero.
    float n = length((px - cx) / rx, (py - cy) / ry);
    return (n - 1) * std::min(rx, ry);
}

// A convex polygon given clockwise in picture coordinates (y down): the largest signed distance
// to its edge lines.
float polygonDistance(float px, float py, const std::vector<std::pair<float, float>>& pts) {
    // Starts far below any real distance so that the first edge replaces it.
    float d = -1e9f;
    for (size_t i = 0; i < pts.size(); ++i) {
        auto [ax, ay] = pts[i];
        // The modulo joins the last corner to the first and closes the shape.
        auto [bx, by] = pts[(i + 1) % pts.size()];
        float ex = bx - ax, ey = by - ay;
        // Neighbouring corners must differ, because this length divides the normal below.
        float len = length(ex, ey);
        // Outward normal of a clockwise edge when y points down.
        float nx = -ey / len, ny = ex / len;
        // The projection on the normal is positive outside this edge. A point is inside only when
        // it is behind all the edges, which is why the largest value decides.
        d = std::max(d, (px - ax) * nx + (py - ay) * ny);
    }
    return d;
}

Color lerp(const Color& a, const Color& b, float t) {
    // Clamping keeps a gradient flat beyond its two ends instead of running past the end colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The state of one paint call, passed to each drawing method. It refers to the caller's
// description and canvas and must not outlive them.
struct Painter::Context {
    const Json& data;
    Canvas& canvas;
    float w, h;
    std::string error;

    // A missing key quietly gives the fallback, while a value that is not a valid colour is also
    // recorded as an error. Only the first error is kept, and drawing goes on with the fallback.
    Color color(const char* key, const Color& fallback) {
        auto it = data.find(key);
        if (it == data.end()) return fallback;
        auto c = it->is_string() ? Color::parse(it->get<std::string>()) : std::nullopt;
        if (!c) {
            if (error.empty()) error = std::string("\"") + key + "\" is not a colour (#rrggbb or #rrggbbaa)";
            return fallback;
        }
        return *c;
    }
    // A value of the wrong type counts as absent here and in text and flag; unlike color, none of
    // them records an error.
    float number(const char* key, float fallback) const {
        auto it = data.find(key);
        return it != data.end() && it->is_number() ? it->get<float>() : fallback;
    }
    std::string text(const char* key, const std::string& fallback = "") const {
        auto it = data.find(key);
        return it != data.end() && it->is_string() ? it->get<std::string>() : fallback;
    }
    bool flag(const char* key) const {
        auto it = data.find(key);
        return it != data.end() && it->is_boolean() && it->get<bool>();
    }
    int iw() const { return static_cast<int>(w); }
    int ih() const { return static_cast<int>(h); }
};

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

// A top-lit fill: a little lighter at the top edge, a little darker at the bottom.
std::function<Color(float, float)> topLit(const Color& c, float y0, float y1, float amount = 0.15f) {
    Color top = c.shaded(amount), bottom = c.shaded(-amount);
    // The end colours are captured by value, so the function stays valid after this call returns.
    // The lower limit of 1 avoids dividing by zero when both heights are the same.
    return [=](float, float py) { return lerp(top, bottom, (py - y0) / std::max(1.0f, y1 - y0)); };
}

// A bordered rounded rectangle; the border is drawn as its own band so a clear fill stays clear.
void borderedBox(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, float borderWidth,
                 const Color& border, const std::function<Color(float, float)>& fill) {
    if (borderWidth > 0) {
        canvas.paint(
            [=](float px, float py) {
                float outer = roundRectDistance(px, py, x0, y0, x1, y1, radius);
                float inner = roundRectDistance(px, py, x0 + borderWidth, y0 + borderWidth, x1 - borderWidth,
                                                y1 - borderWidth, std::max(0.0f, radius - borderWidth));
                // Inside the outer shape and outside the inner one. With a border of 4, a pixel 2
                // in from a straight side has outer -2 and inner 2, so the result is -2 and it is
                // painted; a pixel 10 in has inner -6, which gives 6 and leaves it clear.
                return std::max(outer, -inner);
            },
            border);
    }
    // Taking the border's width off the radius keeps both curves round the same centre, so the
    // band is equally wide in the corners.
    float r = std::max(0.0f, radius - borderWidth);
    canvas.paint(
        [=](float px, float py) {
            return roundRectDistance(px, py, x0 + borderWidth, y0 + borderWidth, x1 - borderWidth, y1 - borderWidth, r);
        },
        fill);
}

// Nine-slice pictures keep their corners in the outer third of each side.
float nineSliceRadius(float w, float h, float wanted, float borderWidth) {
    // Corner, border and one spare pixel together fit in a third of the shorter side. At 48 x 90
    // with a border of 2, the limit is 16 - 2 - 1 = 13, so a wanted 14 becomes 13.
    return std::max(0.0f, std::min(wanted, std::min(w, h) / 3 - borderWidth - 1));
}

}  // namespace

// "transparent" and "fill" are handled in paint itself and are not in kinds(), so they are named
// here as well; a kind added directly to paint must be added here too.
bool Painter::knowsKind(const std::string& kind) { return kind == "transparent" || kind == "fill" || kinds().count(kind); }

engine::Status Painter::paint(const Json& data, Canvas& canvas) {
    Context c{data, canvas, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()), {}};
    std::string kind = c.text("draw");
    // The canvas is not touched, so the result is transparent only if it was handed over that way.
    if (kind == "transparent") return engine::Status::success();
    if (kind == "fill") {
        canvas.fill(c.color("color", kBlack));
    } else {
        auto it = kinds().find(kind);
        if (it == kinds().end()) return engine::Status::failure("unknown draw kind \"" + kind + "\"");
        (this->*(it->second))(c);
    }
    // Checked after drawing, so on this failure the canvas already holds a picture made with
    // fallback colours.
    if (!c.error.empty()) return engine::Status::failure(c.error);
    return engine::Status::success();
}

void Painter::panel(Context& c) {
    // By default a fortieth of the shorter side and at least 2: a 200 x 120 panel gets 3. The next
    // line limits any width to a quarter of the shorter side, which leaves room for the fill.
    float bw = c.number("borderWidth", std::max(2.0f, std::min(c.w, c.h) / 40));
    bw = std::min(bw, std::min(c.w, c.h) / 4);
    float radius = c.number("radius", nineSliceRadius(c.w, c.h, 14, bw));
    Color fill = c.color("color", {0.15f, 0.19f, 0.36f, 1});
    Color border = c.color("border", fill.shaded(0.3f));
    std::string tail = c.text("tail");
    // Half a pixel in from the edge, the outline runs through the centres of the outermost pixels,
    // so they are half covered and the edge stays soft.
    float bodyBottom = c.h - 0.5f;
    if (tail == "left" || tail == "right") {
        // The tail sits in a bottom corner, inside the part that nine-slice stretching keeps.
        float th = std::round(c.h / 6);
        // The body gives up its lowest sixth to the tail: at a height of 120 it ends at 100.
        bodyBottom = c.h - th;
        float baseA = tail == "left" ? 12.0f : c.w - 12.0f;
        float baseB = tail == "left" ? 24.0f : c.w - 24.0f;
        float tip = tail == "left" ? 4.0f : c.w - 4.0f;
        std::vector<std::pair<float, float>> tri;
        // The corners are listed in a different order for the mirrored tail so that both triangles
        // run clockwise, as polygonDistance needs. Their base lies bw + 1 above the body's lower
        // edge, so the body drawn next covers the join.
        if (tail == "left") tri = {{baseA, bodyBottom - bw - 1}, {baseB, bodyBottom - bw - 1}, {tip, c.h - 0.5f}};
        else tri = {{baseA, bodyBottom - bw - 1}, {tip, c.h - 0.5f}, {baseB, bodyBottom - bw - 1}};
        c.canvas.paint([tri](float px, float py) { return polygonDistance(px, py, tri); }, border);
        borderedBox(c.canvas, 0.5f, 0.5f, c.w - 0.5f, bodyBottom, radius, bw, border, topLit(fill, 0, bodyBottom, 0.05f));
        // Adding bw to the distance moves each side of the triangle inwards by that much, leaving
        // a rim in the border's colour around this fill.
        c.canvas.paint([tri, bw](float px, float py) { return polygonDistance(px, py, tri) + bw; }, fill.shaded(-0.05f));
        // A panel with a tail ends here, so "lines" has an effect only on a panel without one.
        return;
    }
    borderedBox(c.canvas, 0.5f, 0.5f, c.w - 0.5f, bodyBottom, radius, bw, border, topLit(fill, 0, c.h, 0.08f));
    // A picture that lists things (the hand rankings) carries its lines on the panel, one a row,
    // the rows sharing its height.
    auto lines = c.data.find("lines");
    if (lines == c.data.end() || !lines->is_array() || lines->empty()) return;
    // Clears the border, rounded up to whole pixels, and leaves 8 more on each side.
    const int pad = static_cast<int>(std::ceil(bw)) + 8;
    // Whole pixels, with the remainder left at the bottom. Nine lines on a panel 300 high with a
    // pad of 16 get 268 / 9 = 29 each, and the text box in a row is 9 high and starts 9 below the
    // row's top.
    const int rowHeight = (c.ih() - 2 * pad) / static_cast<int>(lines->size());
    Fonts::Style style;
    style.outline = fill.shaded(-0.5f);
    const Color ink = c.color("textColor", kWhite);
    for (std::size_t i = 0; i < lines->size(); ++i) {
        // An entry that is not a string is treated as empty; it draws nothing but still takes up
        // its row.
        const std::string text = (*lines)[i].is_string() ? (*lines)[i].get<std::string>() : std::string();
        if (text.empty()) continue;
        // A third of a row high, so that the lines share one letter size unless one is too wide.
        c.canvas.draw(fonts_.render(text, ink, c.iw() - 2 * pad, rowHeight / 3, style), pad,
                      pad + static_cast<int>(i) * rowHeight + rowHeight / 3);
    }
}

void Painter::button(Context& c) {
    Color base = c.color("color", {0.18f, 0.49f, 0.88f, 1});
    float bw = std::max(2.0f, std::round(c.h / 24));
    // Asks for a radius of about a third of the height but accepts the nine-slice limit, so the
    // corners survive stretching.
    float radius = nineSliceRadius(c.w, c.h, c.h * 0.32f, bw);
    borderedBox(c.canvas, 0.5f, 0.5f, c.w - 0.5f, c.h - 0.5f, radius, bw, base.shaded(-0.45f), topLit(base, 0, c.h, 0.22f));
    // The gloss on the upper half, and a light band for the frames of a sweeping shine.
    float glossBottom = c.h * 0.48f;
    // The strength follows the button's own alpha, so a see-through button does not keep a full
    // gloss.
    c.canvas.paint(
        [=](float px, float py) {
            return roundRectDistance(px, py, bw + 2, bw + 1, c.w - bw - 2, glossBottom, radius * 0.7f);
        },
        Color{1, 1, 1, 0.18f * base.a});
    if (c.data.contains("shine")) {
        // The position runs from a quarter width before the left side to a quarter past the right.
        // On a button 240 wide, shine 0 puts the band's middle at -60, 0.5 at 120 and 1 at 300, so
        // a sweep starts and ends off the button.
        float at = -0.25f * c.w + c.number("shine", 0) * 1.5f * c.w;
        float halfBand = c.w * 0.09f;
        c.canvas.paint(
            [=](float px, float py) {
                float inside = roundRectDistance(px, py, bw, bw, c.w - bw, c.h - bw, radius);
                // The share of py shifts the band sideways by half a pixel per row, which makes it
                // lean. Taking the larger distance on return keeps it inside the border.
                float slanted = std::abs((px - at) + (py - c.h / 2) * 0.5f) - halfBand;
                return std::max(inside, slanted);
            },
            Color{1, 1, 0.85f, 0.55f});
    }
    std::string caption = c.text("caption");
    if (!caption.empty()) {
        Fonts::Style style;
        style.bold = true;
        style.outline = base.shaded(-0.6f);
        // The box leaves one radius free at each end, so a long caption shrinks before it reaches
        // the rounded corners. Drawing it at x = radius centres it again.
        Canvas text = fonts_.render(caption, c.color("textColor", kWhite), static_cast<int>(c.w - 2 * radius),
                                    static_cast<int>(c.h * 0.62f), style);
        c.canvas.draw(text, static_cast<int>(radius), static_cast<int>((c.h - text.height()) / 2));
    }
}

void Painter::icon(Context& c) {
    Color base = c.color("color", {0.2f, 0.5f, 0.9f, 1});
    std::string shape = c.text("shape", "circle");
    // The share of the picture the sign may take. On a square picture 0.58 keeps it inside the
    // circle, whose inscribed square is about 0.71 of the diameter; the other shapes have more
    // room and raise it.
    float fill = 0.58f;
    if (shape == "circle") {
        float r = std::min(c.w, c.h) / 2 - 0.5f;
        float bw = std::max(1.5f, r / 10);
        Color border = c.color("border", base.shaded(-0.4f));
        // A full disc lies under the coloured one rather than a band around it, so a translucent
        // colour lets the border's colour show through.
        c.canvas.paint([=](float px, float py) { return circleDistance(px, py, c.w / 2, c.h / 2, r); }, border);
        c.canvas.paint([=](float px, float py) { return circleDistance(px, py, c.w / 2, c.h / 2, r - bw); },
                       topLit(base, c.h / 2 - r, c.h / 2 + r, 0.2f));
    } else if (shape == "round") {
        float bw = std::max(1.5f, std::min(c.w, c.h) / 20);
        borderedBox(c.canvas, 0.5f, 0.5f, c.w - 0.5f, c.h - 0.5f, std::min(c.w, c.h) * 0.22f, bw,
                    c.color("border", base.shaded(-0.4f)), topLit(base, 0, c.h, 0.2f));
        fill = 0.66f;
    } else if (shape == "none") {
        fill = 0.92f;
    } else if (c.error.empty()) {
        // The sign is still drawn after this; paint then reports the failure. An earlier colour
        // error takes precedence.
        c.error = "an icon's shape is circle, round or none";
    }
    Fonts::Style style;
    style.bold = true;
    style.fitInk = true;
    style.fill = fill;
    // Without a shape behind it the sign itself takes "color", has no rim and ignores
    // "glyphColor".
    Color signColor = shape == "none" ? base : c.color("glyphColor", kWhite);
    if (shape != "none") style.outline = base.shaded(-0.55f);
    c.canvas.draw(fonts_.render(c.text("glyph"), signColor, c.iw(), c.ih(), style), 0, 0);
}

void Painter::glyph(Context& c) {
    Fonts::Style style;
    style.bold = true;
    style.fitInk = c.text("fit") == "ink";
    style.fill = c.number("fill", 0.92f);
    // The key is tested first because color would return its fallback for a missing one and give
    // each text a black rim.
    if (c.data.contains("outline")) style.outline = c.color("outline", kBlack);
    c.canvas.draw(fonts_.render(c.text("text"), c.color("color", kWhite), c.iw(), c.ih(), style), 0, 0);
}

void Painter::label(Context& c) {
    Fonts::Style style;
    style.bold = true;
    // Labels have a rim even when none is asked for. fitInk stays false, so labels of one height
    // share a letter size and baseline unless one is too wide.
    style.outline = c.color("outline", Color{0.16f, 0.09f, 0, 1});
    c.canvas.draw(fonts_.render(c.text("text"), c.color("color", {1, 0.91f, 0.66f, 1}), c.iw(), c.ih(), style), 0, 0);
}

void Painter::digits(Context& c) {
    std::string chars = c.text("text", "0123456789");
    if (chars.empty()) return;
    // One equal cell per byte, so the text has to be ASCII. The division rounds down: ten
    // characters in 205 pixels get 20 each, and 5 columns at the right stay empty.
    int cell = c.iw() / static_cast<int>(chars.size());
    Fonts::Style style;
    style.bold = true;
    if (c.data.contains("outline")) style.outline = c.color("outline", kBlack);
    Color color = c.color("color", kWhite);
    // Each character is rendered separately into its cell. They keep a common baseline because
    // render sizes and places them by the digit 8, not by their own ink.
    for (size_t i = 0; i < chars.size(); ++i)
        c.canvas.draw(fonts_.render(std::string(1, chars[i]), color, cell, c.ih(), style), static_cast<int>(i) * cell, 0);
}

void Painter::disc(Context& c) {
    Color base = c.color("color", kWhite);
    float r = std::min(c.w, c.h) / 2 - 0.5f;
    float cx = c.w / 2, cy = c.h / 2;
    // Stays 0 without a "border" key, and the coloured disc then reaches the full radius.
    float bw = 0;
    if (c.data.contains("border")) {
        bw = c.number("borderWidth", std::max(1.5f, r / 12));
        c.canvas.paint([=](float px, float py) { return circleDistance(px, py, cx, cy, r); }, c.color("border", kWhite));
    }
    c.canvas.paint([=](float px, float py) { return circleDistance(px, py, cx, cy, r - bw); },
                   topLit(base, cy - r, cy + r, 0.12f));
}

void Painter::ring(Context& c) {
    Color base = c.color("color", kWhite);
    float t = c.number("thickness", 6);
    float r = std::min(c.w, c.h) / 2 - 0.5f;
    float mid = r - t / 2;
    // The distance from the middle line of the band, less half its thickness. With r 50 and
    // thickness 6, mid is 47 and the pixels from 44 to 50 are covered.
    c.canvas.paint([=](float px, float py) { return std::abs(length(px - c.w / 2, py - c.h / 2) - mid) - t / 2; }, base);
}

void Painter::spinner(Context& c) {
    Color base = c.color("color", kWhite);
    float r = std::min(c.w, c.h) / 2;
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        float angle = 2 * kPi * i / dots;
        // Sine for x and minus cosine for y put the first dot at the top and the following ones
        // clockwise from there.
        float cx = c.w / 2 + std::sin(angle) * r * 0.72f, cy = c.h / 2 - std::cos(angle) * r * 0.72f;
        // The alpha rises from about 0.22 of the colour's own for the first dot to all of it for
        // the last, so the dots read as a trail turning clockwise.
        Color dot = base.withAlpha(base.a * (0.15f + 0.85f * (i + 1) / dots));
        c.canvas.paint([=](float px, float py) { return circleDistance(px, py, cx, cy, r * 0.13f); }, dot);
    }
}

void Painter::light(Context& c) {
    Color base = c.color("color", kWhite);
    float radius = c.number("radius", 1);
    // Fractions of the picture's size measured from the top left, y downwards, whereas the
    // "source" of a ray counts y upwards.
    float fx = 0.5f, fy = 0.5f;
    if (auto it = c.data.find("center"); it != c.data.end() && it->is_array() && it->size() == 2) {
        fx = (*it)[0].get<float>();
        fy = (*it)[1].get<float>();
    }
    // Cut to a whole number, which makes the pattern meet itself where atan2 jumps from pi to -pi.
    int rays = static_cast<int>(c.number("rays", 0));
    bool ringShaped = c.flag("ring");
    // With radius 1 and the centre in the middle, the light just reaches the four sides; a picture
    // that is not square gets an oval one.
    float cx = c.w * fx, cy = c.h * fy, rx = c.w / 2 * radius, ry = c.h / 2 * radius;
    for (int y = 0; y < c.ih(); ++y) {
        for (int x = 0; x < c.iw(); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = length(dx, dy);
            float strength = 0;
            if (ringShaped) {
                // A bell curve around d = 0.72: full strength there, about 0.37 at 0.85 and fading
                // smoothly both ways, with no hard edge.
                float k = (d - 0.72f) / 0.13f;
                strength = std::exp(-k * k);
            } else if (d < 1) {
                // Falls to exactly zero at d = 1, so no rim shows there; halfway out it is 0.25.
                strength = (1 - d) * (1 - d);
                if (rays > 0) {
                    float theta = std::atan2(dy, dx);
                    // The cosine peaks once per ray and the sixth power narrows the peaks: midway
                    // down a flank, 0.5 becomes about 0.016. The 0.2 below keeps a faint glow
                    // between the rays.
                    float peak = std::pow(0.5f + 0.5f * std::cos(rays * theta), 6.0f);
                    strength = (1 - d) * (0.2f + 0.8f * peak);
                }
            }
            if (strength > 0) c.canvas.blend(x, y, base, strength);
        }
    }
    std::string sign = c.text("glyph");
    if (!sign.empty()) {
        Fonts::Style style;
        style.bold = true;
        style.fitInk = true;
        // The sign grows with the light, 0.6 of the picture at radius 1, within limits that keep
        // it readable and inside the picture.
        style.fill = std::clamp(radius * 0.6f, 0.2f, 0.8f);
        style.outline = Color{0, 0, 0, 0.6f};
        c.canvas.draw(fonts_.render(sign, c.color("glyphColor", kWhite), c.iw(), c.ih(), style), 0, 0);
    }
}

void Painter::ray(Context& c) {
    Color base = c.color("color", kWhite);
    if (auto it = c.data.find("source"); it != c.data.end() && it->is_array() && it->size() == 2) {
        aimedRay(c, base, (*it)[0].get<float>(), (*it)[1].get<float>());
        return;
    }
    for (int y = 0; y < c.ih(); ++y) {
        float along = (y + 0.5f) / c.h;  // the foot is at the bottom edge
        for (int x = 0; x < c.iw(); ++x) {
            // Scaled so that the beam fades before the sides: there across is about 1.79, which
            // leaves some 4 % of the strength.
            float across = (x + 0.5f - c.w / 2) / (c.w * 0.28f);
            c.canvas.blend(x, y, base, std::pow(along, 1.5f) * std::exp(-across * across));
        }
    }
}

void Painter::aimedRay(Context& c, const Color& base, float fx, float fy) {
    // The source and the direction are given as a node's anchor and rotation are, y up, so that
    // the picture's anchor can be put on the source and a turn of the node aims the beam.
    const float sx = c.w * fx, sy = c.h * (1 - fy);
    const float theta = c.number("angle", 270) * kPi / 180;
    // The sine is negated for the same reason. The default 270 degrees gives (0, 1), straight down
    // on the canvas.
    const float ux = std::cos(theta), uy = -std::sin(theta);  // y down on the canvas
    const float reach = c.number("reach", std::max(c.w, c.h));
    const float spread = c.number("spread", 0.16f);
    const float foot = 0.15f * reach;  // the beam fades out over its last stretch
    for (int y = 0; y < c.ih(); ++y) {
        for (int x = 0; x < c.iw(); ++x) {
            const float dx = x + 0.5f - sx, dy = y + 0.5f - sy;
            // The direction has length 1, so this product is the distance travelled along the beam
            // in pixels; zero or less lies behind the source and is skipped.
            const float along = dx * ux + dy * uy;
            if (along <= 0 || along >= reach) continue;
            // The sideways distance over a half-width that is 4 pixels at the source and grows
            // with the way: at 100 along with spread 0.16 it is 20. The 4 also keeps the divisor
            // above zero near the source.
            const float across = (dx * uy - dy * ux) / (4 + along * spread);
            // Full strength until the foot begins, then a straight fade to zero: with reach 200
            // the foot is 30, and at 185 the factor is 0.5. Without it the beam would end in a
            // hard line, since it is brightest far from the source.
            const float end = std::min(1.0f, (reach - along) / foot);
            c.canvas.blend(x, y, base, std::pow(along / reach, 1.2f) * std::exp(-across * across) * end);
        }
    }
}

void Painter::avatar(Context& c) {
    Color background = c.color("color", {0.24f, 0.44f, 0.71f, 1});
    Color figure = c.color("figure", {0.87f, 0.91f, 0.96f, 1});
    // A constant distance of -1 gives full coverage at each pixel, which fills the whole canvas
    // with the gradient. A fully transparent background is skipped.
    if (background.a > 0) c.canvas.paint([](float, float) { return -1.0f; }, topLit(background, 0, c.h, 0.15f));
    // A tall picture has a smaller share of its height for the head and a longer body. In both
    // layouts the body's ellipse ends below the bottom edge, at 1.02 or 1.34 of the height, so the
    // canvas cuts it off and no lower curve shows.
    bool tall = c.h > c.w * 1.2f;
    float headY = tall ? c.h * 0.2f : c.h * 0.38f;
    float headR = tall ? c.w * 0.2f : std::min(c.w, c.h) * 0.2f;
    float bodyY = tall ? c.h * 0.68f : c.h * 0.98f;
    float bodyRx = tall ? c.w * 0.42f : c.w * 0.36f;
    float bodyRy = tall ? c.h * 0.34f : c.h * 0.36f;
    // One gradient over the full height serves head and body alike, so they look like one figure
    // under the same light.
    auto shaded = topLit(figure, 0, c.h, 0.08f);
    c.canvas.paint([=](float px, float py) { return circleDistance(px, py, c.w / 2, headY, headR); }, shaded);
    c.canvas.paint([=](float px, float py) { return ellipseDistance(px, py, c.w / 2, bodyY, bodyRx, bodyRy); }, shaded);
}

void Painter::card(Context& c) {
    std::string part = c.text("part");
    float x0 = 0.5f, y0 = 0.5f, x1 = c.w - 0.5f, y1 = c.h - 0.5f;
    float radius = std::min(c.w, c.h) * 0.09f;
    if (part == "front") {
        borderedBox(c.canvas, x0, y0, x1, y1, radius, 1.5f, Color{0.6f, 0.6f, 0.65f, 1},
                    topLit(Color{0.985f, 0.985f, 0.965f, 1}, 0, c.h, 0.01f));
    } else if (part == "back") {
        Color blue{0.15f, 0.28f, 0.66f, 1};
        borderedBox(c.canvas, x0, y0, x1, y1, radius, 5, Color{0.98f, 0.98f, 0.96f, 1}, [=](float px, float py) {
            // A lattice of diamonds, lighter along the diagonals.
            float a = std::abs(std::sin((px + py) * 0.45f)), b = std::abs(std::sin((px - py) * 0.45f));
            // Either sine is zero along a diagonal, which gives the lighter colour there. The
            // factor 1.6 reaches plain blue once the smaller sine is 0.625, so the diamonds have
            // flat middles and the lines stay narrow.
            return lerp(blue.shaded(0.35f), blue, std::min(a, b) * 1.6f);
        });
        float inset = 9;
        c.canvas.paint(
            [=](float px, float py) {
                float outer = roundRectDistance(px, py, inset, inset, c.w - inset, c.h - inset, radius * 0.5f);
                return std::abs(outer) - 0.8f;
            },
            Color{0.98f, 0.86f, 0.45f, 0.9f});
    } else if (part == "dark") {
        c.canvas.paint([=](float px, float py) { return roundRectDistance(px, py, x0, y0, x1, y1, radius); },
                       Color{0, 0, 0, 0.45f});
    } else if (part == "light") {
        // The fill is mostly clear so that a card beneath stays visible; this relies on
        // borderedBox not laying border colour under the fill.
        borderedBox(c.canvas, x0, y0, x1, y1, radius, 3, Color{1, 0.88f, 0.29f, 0.95f}, [](float, float) {
            return Color{1, 0.95f, 0.6f, 0.22f};
        });
    } else if (part == "character") {
        Color ink = c.color("color", kBlack);
        borderedBox(c.canvas, x0, y0, x1, y1, 4, 2, ink, topLit(Color{0.96f, 0.92f, 0.8f, 1}, 0, c.h, 0.04f));
        Fonts::Style style;
        style.bold = true;
        // The letter's box spans about 0.06 to 0.66 of the height and the sign's 0.62 to 0.96. The
        // boxes overlap slightly, but the ink takes only 0.86 and 0.7 of them.
        Canvas letter = fonts_.render(c.text("text"), ink, c.iw(), static_cast<int>(c.h * 0.6f), style);
        c.canvas.draw(letter, 0, static_cast<int>(c.h * 0.06f));
        Fonts::Style signStyle;
        signStyle.fitInk = true;
        signStyle.fill = 0.7f;
        Canvas sign = fonts_.render(c.text("suit"), ink, c.iw(), static_cast<int>(c.h * 0.34f), signStyle);
        c.canvas.draw(sign, 0, static_cast<int>(c.h * 0.62f));
    } else if (c.error.empty()) {
        // Also reached when "part" is missing, as the text is then empty and matches no branch.
        c.error = "a card part is front, back, dark, light or character";
    }
}

void Painter::table(Context& c) {
    Color felt = c.color("color", {0.11f, 0.42f, 0.23f, 1});
    Color rim = c.color("border", {0.35f, 0.23f, 0.12f, 1});
    float cx = c.w / 2, cy = c.h / 2;
    // Covers the whole canvas first, so the corners outside the table are filled. The colour
    // darkens outwards and reaches its darkest just before the corners, where d is about 1.13.
    c.canvas.paint([](float, float) { return -1.0f; }, [=](float px, float py) {
        float d = length((px - cx) / c.w, (py - cy) / c.h) * 1.6f;
        return lerp(felt.shaded(-0.35f), felt.shaded(-0.7f), d);
    });
    // The rim's width is fixed in pixels while the radii follow the picture. The inner line below
    // takes 32 off both, so the picture must be over 80 high and about 70 wide for the radii to
    // stay positive.
    float rx = c.w * 0.46f, ry = c.h * 0.40f, t = 22;
    c.canvas.paint([=](float px, float py) { return ellipseDistance(px, py, cx, cy, rx, ry); },
                   topLit(rim, cy - ry, cy + ry, 0.25f));
    // The felt is laid over a full ellipse of rim colour, so what stays visible of that one is the
    // rim.
    c.canvas.paint([=](float px, float py) { return ellipseDistance(px, py, cx, cy, rx - t, ry - t); },
                   [=](float px, float py) {
                       float d = length((px - cx) / rx, (py - cy) / ry);
                       return lerp(felt.shaded(0.12f), felt, d);
                   });
    // A thin gold line on the felt, set 10 pixels in from the rim; the absolute value keeps just
    // the outline of this smaller ellipse.
    c.canvas.paint(
        [=](float px, float py) { return std::abs(ellipseDistance(px, py, cx, cy, rx - t - 10, ry - t - 10)) - 1; },
        Color{0.85f, 0.7f, 0.35f, 0.6f});
}

const std::map<std::string, Painter::Step>& Painter::kinds() {
    // Built on the first call and shared by paint and knowsKind, so a kind entered here is both
    // accepted and drawn.
    static const std::map<std::string, Step> table = {
        {"panel", &Painter::panel},   {"button", &Painter::button}, {"icon", &Painter::icon},
        {"glyph", &Painter::glyph},   {"label", &Painter::label},   {"digits", &Painter::digits},
        {"disc", &Painter::disc},     {"ring", &Painter::ring},     {"spinner", &Painter::spinner},
        {"light", &Painter::light},   {"ray", &Painter::ray},       {"avatar", &Painter::avatar},
        {"card", &Painter::card},     {"table", &Painter::table},
    };
    return table;
}

}  // namespace resgen

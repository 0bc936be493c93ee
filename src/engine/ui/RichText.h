#pragma once
// Text runs, pictures and nodes of the caller's laid out left to right in rows. With a wrap width,
// a row ends where the next element no longer fits, and a text run that does not fit is split,
// after a space when there is one, else between characters (never inside a character or before a
// combining mark); without one, rows end only at line breaks. The elements of a row stand on its
// bottom line; rows are as high as their highest element and `verticalSpace` apart. The content
// size is the wrap width (or the widest row) by the rows' height.
//
// Changing the elements asks for a new layout, which runs before the text is next drawn;
// `formatText` runs it at once (read the size after it).
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/RichElement.h"

namespace engine {

class RichText : public Node {
public:
    RichText();
    static std::shared_ptr<RichText> create();

    void pushBackElement(RichElement element);
    // An index past the end appends.
    void insertElement(RichElement element, size_t index);
    // An index past the end does nothing.
    void removeElement(size_t index);
    const std::vector<RichElement>& getElements() const { return elements_; }

    // 0: no wrapping.
    void setWrapWidth(float width);
    float getWrapWidth() const { return wrapWidth_; }
    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }

    void formatText();
    bool isFormatPending() const { return formatPending_; }
    // The nodes drawn, row by row (a text run split over rows is one label per row).
    const std::vector<std::vector<std::shared_ptr<Node>>>& getRows() const { return rows_; }

    void visit(Renderer& renderer, const AffineTransform& parentWorld, bool parentDirty, const DrawState& parentState,
               bool parentCascadesOpacity, bool parentCascadesColor) override;

private:
    void requestFormat();
    void clearRenderers();

    std::vector<RichElement> elements_;
    std::vector<std::vector<std::shared_ptr<Node>>> rows_;
    float wrapWidth_ = 0;
    float verticalSpace_ = 0;
    bool formatPending_ = false;
};

using RichTextPtr = std::shared_ptr<RichText>;

}  // namespace engine

/*
 * Builds rich text whose tap handler holds its own copy of the text, so the link does not depend
 * on the caller's string. The plain form only writes markup for one run and then takes the same
 * path as custom markup.
 */
#include "app/pokerUI/CopyLink.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/popup/PopupKit.h"
#include "engine/ui/RichTextParser.h"

namespace rdv {

RichTextExPtr CopyLink::create(const std::string& markup, std::string text) {
    return RichTextEx::create(markup, [text = std::move(text)](const std::string&, const std::string&) { copy(text); });
}

RichTextExPtr CopyLink::plain(const std::string& label, std::string text, const std::string& color, float size) {
    // Colour and label are escaped because a quote or an angle bracket in them would break the
    // markup. The size loses its fraction: 24.7 is written as 24.
    const std::string markup = "<t c=\"" + engine::RichTextParser::escape(color) + "\" s=\"" +
                               std::to_string(static_cast<int>(size)) + "\" id=\"copy\">" +
                               engine::RichTextParser::escape(label) + "</t>";
    return create(markup, std::move(text));
}

void CopyLink::copy(const std::string& text) {
    if (const auto& native = qz().Native) native->setClipData(text);
    PopupKit::showTip("COMMON", "COPY_SUCCESS");
}

}  // namespace rdv

/*
 * Fills the bracketed placeholders of a text from left to right, copying all other text unchanged.
 * The constructor looks the text up by id and hands it to ExpandMessageFormat, which returns the
 * result and appends one entry for each number used. A placeholder it does not recognise uses up
 * no number: "[0] of [X] in [SEC]" with 3 and 59.6 puts 3 first, keeps "[X]" and ends in 60.
 */
#include "numeric/CExpandedMessage.h"
#include "foundation/ShownNumber.h"

#include <cmath>
#include <cstdio>

CExpandedMessage::CExpandedMessage(int textId, const std::vector<double>& numbers, std::shared_ptr<void> context)
    : m_context(std::move(context))
{
    m_text = ExpandMessageText(textId, numbers, m_entries);
}

CStr ExpandMessageText(int textId, const std::vector<double>& numbers, std::vector<SExpandedEntry>& entries)
{
    // Id 0 means no message: the result is empty and the entries are left as they were, not
    // cleared.
    if (textId == 0)
        return CStr();
    return ExpandMessageFormat(CStr(textId), numbers, entries);
}

CStr ExpandMessageFormat(const CStr& text, const std::vector<double>& numbers, std::vector<SExpandedEntry>& entries)
{
    const std::u16string& s = text.Text();
    std::u16string out;
    size_t next = 0;  // the next number to use
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = s.find(u'[', i);
        if (open == std::u16string::npos) {
            out.append(s, i, std::u16string::npos);
            break;
        }
        out.append(s, i, open - i);
        const size_t close = s.find(u']', open);
        // Without a closing bracket the placeholder extends to the end of the text.
        const size_t end = close == std::u16string::npos ? s.size() : close + 1;
        const std::u16string placeholder = s.substr(open, end - open);
        std::string replacement;
        bool filled = false;
        // Once the numbers run out, the remaining placeholders appear literally.
        if (next < numbers.size()) {
            const double x = numbers[next];
            char buffer[512];
            if (placeholder == u"[SEC]") {
                // Halves round up, so 2.5 gives 3. The negated test below raises 0.2 to 1 and
                // catches NaN as well.
                double seconds = std::floor(x + 0.5);
                if (!(seconds >= 1))
                    seconds = 1;
                // Limited before the conversion, because converting a double beyond the range of
                // int is undefined.
                std::snprintf(buffer, sizeof buffer, "%i", seconds > 2147483647.0 ? 2147483647 : int(seconds));
                replacement = buffer;
                filled = true;
            } else if (placeholder.size() > 1 && placeholder[1] >= u'0' && placeholder[1] <= u'9') {
                int precision = 0;
                // Reads digits up to the first other character, so "[12]" asks for 12 decimals.
                // The cap at 100 also keeps a long digit run from overflowing the int.
                for (size_t k = 1; k < placeholder.size() && placeholder[k] >= u'0' && placeholder[k] <= u'9'; ++k)
                    precision = std::min(precision * 10 + (placeholder[k] - u'0'), 100);
                replacement = ShownNumber(x, 'f', precision).ToUtf8();
                filled = true;
            }
            if (filled) {
                entries.push_back({1, x, CStr()});
                ++next;
            }
        }
        if (filled)
            out += CStr(replacement).Text();
        else
            out += placeholder;
        // Continues behind the placeholder, so inserted text is never searched for brackets
        // itself.
        i = end;
    }
    return CStr(out);
}

/*
 * Walks all levels of a document once, counting bodies and noting the longest core list. An
 * oversized body ends the walk at once with its own message, while the two counts are judged after
 * it, bodies before cores. So a document over several limits reports just one of them.
 */
#include "src/levels/LevelDocumentLimits.h"

#include <cmath>

#include "runtime/services/XmlDocument.h"
#include "src/levels/LevelDocumentReader.h"
#include "src/levels/LevelValue.h"

std::string LevelDocumentLimits::check(const rt::XmlDocument& document) {
    int bodies = 0;
    std::size_t cores = 0;
    for (const rt::XmlElement& jopa : LevelDocumentReader::levels(document)) {
        // Lists are measured one by one and not added up. Letters that make no core count as well,
        // since the raw text length is taken.
        for (const rt::XmlElement& setting : jopa.children("setting"))
            for (const rt::XmlElement& core : setting.children("core")) cores = std::max(cores, core.attribute("list").size());
        for (const rt::XmlElement& list : jopa.children("bodies"))
            for (const rt::XmlElement& body : list.children("body")) {
                // This leaves only the current list, but the count stays above the limit, so the
                // test after the walk still refuses the document.
                if (++bodies > kMaxBodies) break;
                for (const char* side : {"width", "height"}) {
                    // The sign is ignored below, so a width of -2500 is refused like 2500.
                    double v = LevelValue::attribute(body, side);
                    if (std::isfinite(v) && std::abs(v) > kMaxSize)
                        return "a body of this level (" + body.attribute("name") + ") is " + std::to_string(long(std::abs(v))) +
                               " px " + (side[0] == 'w' ? "wide" : "high") + "; no body may measure more than " +
                               std::to_string(long(kMaxSize)) + " px";
                }
            }
    }
    if (bodies > kMaxBodies)
        return "this level has more than " + std::to_string(kMaxBodies) + " bodies; a level may have at most " + std::to_string(kMaxBodies);
    if (cores > std::size_t(kMaxCores))
        return "this level's core list has " + std::to_string(cores) + " cores; a level may have at most " + std::to_string(kMaxCores);
    return "";
}

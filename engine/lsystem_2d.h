// The plane rule set: expansion (CLSystemRules), the measuring turtle and the drawing turtle.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/build_checkpoint.h"
#include "engine/geometry2.h"
#include "engine/image_mapping.h"
#include "engine/lsystem_rules.h"
#include "platform/types.h"

struct IImage;
class CLineTarget;

// How the drawing turtle draws its lines.
struct CLineStyle {
    double width = 1.0;
    COLORREF colour = 0;
    bool antialiased = false;
    bool thinning = false;  // thinner with every bracket level
    double branches = 1.0;  // the base of that thinning
};

class CLSystem2D : public CLSystemRules {
  public:
    // Expands the axiom `steps` times, choosing between alternatives by `seed`. False when the
    // expansion reached kMaxExpanded, when steps exceeds kMaxGenerations, when a production's
    // alternatives do not read, or when an angle is not a finite number.
    bool Init(std::string_view axiom, std::string_view newF, std::string_view newX, std::string_view newY,
              std::string_view newB, double startAngle, double turnAngle, std::uint32_t steps,
              std::uint32_t seed = 0);

    // Walks the command string from the origin and fills the box with the origin and the end of every
    // F move. False for a null box, a character outside the vocabulary, a `[` without its `]`, or a
    // stop asked by the task.
    bool Measure(Box2* box, CBuildCheckpoint& task);
    bool MeasureWalk(Box2* box, CBuildCheckpoint& task, Vec2 position, Vec2 heading, std::string_view text);

    // Draws every F move as a line into the image through IImageDraw; false on the same conditions as
    // Measure. What was drawn before a failure stays.
    bool Draw(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping, const CLineStyle& style);
    bool DrawWalk(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping, Vec2 position,
                  Vec2 heading, std::string_view text, const CLineStyle& style);
    // The same walk as Draw, with every line handed to `target` instead of an image (see CLineTarget).
    bool Draw(CLineTarget& target, CBuildCheckpoint& task, const CImageMapping& mapping,
              const CLineStyle& style);

    // (cos a, −sin a) for the start angle a: turtle headings turn clockwise with positive angles.
    Vec2 StartHeading() const;
};

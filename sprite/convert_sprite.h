#ifndef VELLUMAR_SPRITE_CONVERT_SPRITE_H_
#define VELLUMAR_SPRITE_CONVERT_SPRITE_H_

#include "coding/status.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {

// Fills the empty `target` from `source`, a complete read: the same images in the same order,
// each of the same size and each pixel recoloured through colourTable. A result longer than its
// offsets reach (C2Sprite::fitsOffsetFields) is refused (kTooLarge) before memory is taken for
// its pixels. Memory exhaustion raises std::bad_alloc.
ConvertStatus convertSprite(const C1Sprite& source, C2Sprite& target);

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_CONVERT_SPRITE_H_

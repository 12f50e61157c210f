// The pictures an outcome shows: the thumbnail an object carries, and the images of each sprite
// file, in the colours the converted file holds. Only the first 100 images of a file are shown,
// and no more pixels than a fixed budget across the outcome, so that the pictures add a bounded
// amount to the memory a conversion takes, however large its files.

#ifndef VELLUMAR_WEB_PICTURES_H_
#define VELLUMAR_WEB_PICTURES_H_

#include <string>

#include "c2cob/c2cob.h"
#include "sprite/c1sprite.h"
#include "web/outcome.h"

namespace vellumar {

// Shows the object's thumbnail, upright, as the new object carries it.
void addThumbnail(const C2Picture& picture, Outcome* outcome);

// Shows the images of `sprite`, a complete read of a Creatures 1 sprite file, as `group`: each
// pixel in the colour the converted file gives it.
void addSpritePictures(const std::string& group, const C1Sprite& sprite, Outcome* outcome);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_PICTURES_H_

// All eight interfaces of the image object, with their identifiers and the server's result codes.
#pragma once

#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_colors.h"
#include "imageserver/interfaces/i_image_convert.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "imageserver/interfaces/i_image_filter.h"
#include "imageserver/interfaces/i_image_mask.h"
#include "imageserver/interfaces/i_image_scale.h"
#include "imageserver/interfaces/i_image_values.h"

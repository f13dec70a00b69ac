// The declarations of the stb_vorbis decoder, without its implementation (see stb_vorbis_impl.cpp).
#pragma once

#define STB_VORBIS_HEADER_ONLY
#include "stb/stb_vorbis.h"
#undef STB_VORBIS_HEADER_ONLY

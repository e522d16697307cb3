// stb's PNG writer, compiled once for the screenshots.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

/*
 * The driver image and its flag, both filled by load_adlib_driver.
 */
#include "music/driver_image.h"

Bytes adlib_driver;
bool adlib_driver_present = false;

#include "interfaces/image_interface.h"

#include <gtest/gtest.h>

#include "foundation/shared_pointer_template.h"
#include "interfaces/interface_factories.h"
#include "platform/offscreen_class.h"
#include "scene/image_interface_query.h"

TEST(image_interface, holds_one_reference_on_its_image_until_the_last_release)
{
    shared_pointer_template<offscreen_class> image(new offscreen_class(4, 4));
    auto* face = new image_interface(image.get());
    face->AddRef();
    EXPECT_EQ(image->reference_count, 2);
    face->AddRef();
    face->Release();
    EXPECT_EQ(image->reference_count, 2);
    face->Release();
    EXPECT_EQ(image->reference_count, 1);
}

TEST(image_interface, the_model_reaches_it_once_installed)
{
    install_image_interface_functions();
    shared_pointer_template<offscreen_class> image(new offscreen_class(2, 2));
    image_interface* face = new_image_interface(image.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(image_of_interface(face), image.get());
    EXPECT_EQ(image_of_interface(nullptr), nullptr);
    face->Release();
    EXPECT_EQ(image->reference_count, 1);
}

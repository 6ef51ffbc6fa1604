// Image objects of the server for white-box tests: made at a depth with values or colours given
// line by line (top line first), and read back the same way.
#pragma once

#include <string>
#include <vector>

#include "imageserver/interfaces/orv_interfaces.h"
#include "imageserver/shared/image_access.h"

namespace orvtest {

using Lines = std::vector<std::vector<int>>;
using ColourLines = std::vector<std::vector<COLORREF>>;

class TestImage {
  public:
    // An empty object.
    TestImage();
    // A created image of depth, width x height, with the given palette entries.
    TestImage(int depth, int width, int height, const std::vector<COLORREF>& palette = {});

    static TestImage FromValues(int depth, const Lines& lines, const std::vector<COLORREF>& palette = {});
    static TestImage FromColours(int depth, const ColourLines& lines,
                                 const std::vector<COLORREF>& palette = {});

    IImage* Image() const { return m_image.get(); }
    IImageValues* Values() const;
    IImageConvert* Convert() const;
    IImageScale* Scale() const;
    IImageMask* Mask() const;
    IImageFilter* Filter() const;
    IImageColors* Colors() const;

    Lines ReadValues() const;
    ColourLines ReadColours() const;
    void WriteValues(const Lines& lines) const;
    void WriteColours(const ColourLines& lines) const;
    SIZE Size() const;
    int Depth() const;
    std::vector<COLORREF> Palette() const;

    // Writes the image as a binary PPM (24-bit colours) and reads one back as a 24-bit image.
    void WritePpm(const std::string& path) const;
    static TestImage ReadPpm(const std::string& path);

  private:
    template <class I>
    I* As(const IID& iid) const;

    CInterfacePtr<IImage> m_image;
    mutable std::vector<IUnknown*> m_parts;  // one reference per interface asked for
    void ReleaseParts();

  public:
    TestImage(TestImage&& other) noexcept;
    TestImage& operator=(TestImage&&) = delete;
    ~TestImage();
};

// A picture with structure at every scale: gradients, a disc and noise, width x height colours.
ColourLines SamplePicture(int width, int height, unsigned seed = 1);

// The full path of ImageMagick's convert, or empty when it is not installed.
std::string ImageMagickConvert();

}  // namespace orvtest

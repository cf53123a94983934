#pragma once
// Pictures turned into the dot rasters receipt printers print, and back: the 1-bit BMP check, BMP
// and bitmap to raster, raster to "0"/"1" row texts and back, rows to the column bands of the
// printers' column image mode, and the QR code of a text as a bitmap. No state.
//
// A raster string holds the image row by row from the top, ceil(width / 8) bytes a row, the most
// significant bit the leftmost pixel, a set bit a printed dot. A BMP "stream" is the file's bytes.

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"

#include <cstdint>
#include <string>
#include <vector>

// A failure of the image routines.
class EREVuImage : public Exception {
public:
    using Exception::Exception;
};

// A picture in memory: colours as 0x00BBGGRR (red in the low byte), rows from the top.
// BitsPerPixel 1 marks a monochrome picture (its colours are black or white).
struct TREVuBitmap {
    int Width = 0;
    int Height = 0;
    int BitsPerPixel = 24;
    std::vector<uint32_t> Pixels;

    // A picture of w × h pixels of one colour.
    static TREVuBitmap Make(int w, int h, uint32_t colour = 0xFFFFFF, int bitsPerPixel = 24);
    uint32_t Pixel(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    void SetPixel(int x, int y, uint32_t c) { Pixels[static_cast<size_t>(y) * Width + x] = c; }
    // Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel. Throws EREVuImage
    // "Imagem não é BMP" for other bytes, "Formato de BMP não suportado" for compressed ones and
    // for headers that promise more pixels than the file holds.
    static TREVuBitmap LoadFromBMP(const std::string& bytes);
    // The picture as a BMP file: 1 bit per pixel (palette black, white; a set bit is white) when
    // BitsPerPixel is 1, else 24 bits per pixel.
    std::string SaveToBMP() const;
};

// The encodings the QR code of a text can be built with.
enum class TQRCodeEncoding { qrAuto, qrNumeric, qrAlphanumeric, qrISO88591, qrUTF8NoBOM, qrUTF8BOM };

// Whether the bytes begin with "BM" and, with ACheckMono, have 1 plane and 1 bit per pixel.
bool CheckMonoBMPStream(const std::string& AStream, bool ACheckMono);
// The raster of a 1-bit BMP, its bits taken as stored (the palette is not read), inverted with
// AInvert; AWidth is the width rounded up to whole bytes. Throws EREVuImage "Imagem não é BMP
// Monocromática" for any other bytes and "Altura do Bitmap [%d] inválida" for a height below 1.
void MonoBMPStreamToRasterStr(const std::string& AStream, bool AInvert, int& AWidth, int& AHeight,
                              std::string& ARasterStr);
// The raster of any bitmap: a pixel prints when its luminosity (0.3 R + 0.59 G + 0.11 B,
// truncated) is above ALuminosidade, reversed with AInvert. A monochrome bitmap goes through
// MonoBMPStreamToRasterStr with inversion, whatever AInvert says.
void ImageToRasterStr(const TREVuBitmap& AImage, bool AInvert, int& AWidth, int& AHeight, std::string& ARasterStr,
                      uint8_t ALuminosidade = 127);
// The rows of the raster as texts of "0" and "1" (AWidth rounded up to whole bytes characters
// each); bytes that do not fill a row are dropped. Throws EREVuImage "RasterStrToAscII: AWidth é
// obrigatório" for AWidth below 1.
void RasterStrToAscII(const std::string& ARasterStr, int AWidth, bool AInvert, TStringList& AStringList);
// The raster of the row texts ("1" a dot, anything else none); the width is the first row's.
void AscIIRowsToRasterStr(const TStringList& ARows, int& AWidth, int& AHeight, std::string& ARasterStr);
// The column strings of the rows: one string per band of 8 × ABytesPerCol rows, ABytesPerCol bytes
// per pixel column (topmost pixel in the most significant bit), missing pixels 0. ABytesPerCol 0
// or above the height becomes ceil(height / 8).
void AscIIRowsToColumns(const TStringList& ARows, int& AWidth, int& AHeight, std::vector<std::string>& ABands,
                        int ABytesPerCol);
// The column strings of a raster of AWidth dots.
void RasterStrToColumns(const std::string& ARasterStr, int AWidth, std::vector<std::string>& ABands, int ABytesPerCol);
// The low, second and third byte of a colour.
void SplitRGB(uint32_t AColor, uint8_t& R, uint8_t& G, uint8_t& B);
// Makes ABitmap the QR code of the text (one pixel per module, a quiet zone of one module, black
// dark modules on white, error level L). The text is UTF-8; qrISO88591 sends it as Latin-1.
// Throws EREVuImage "QRCode muito grande" when no QR version holds it.
void DesenharQRCodeBitmap(const std::string& AText, TREVuBitmap& ABitmap,
                          TQRCodeEncoding AEncoding = TQRCodeEncoding::qrAuto);

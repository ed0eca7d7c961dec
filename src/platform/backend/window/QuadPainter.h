#pragma once
// Draws textured, tinted quads: pictures in the 3D scene and every item of the user interface. Quads are
// gathered, already in clip space, and go to the GPU as one draw call until a run needs more pictures
// or text pages than it has texture units for: each quad says which unit it samples, or none for a
// plain tint, so pictures of two textures, texts of one text page and plain quads interleave in one
// run. Each run is drawn by a program that samples only the units its quads use. Outside the browser a
// run holds pictures or texts, not both (plain quads join either): a software renderer samples every
// unit of the program for every pixel, so a picture's pixels would sample the text page too (llvmpipe,
// the gate with a card open: about 7 % less processor time a frame at 540x960 and 10 % at 1080x1920, for
// eight more draw calls). A unit keeps its texture from one draw call to the next (a texture is bound
// again only where it changed), until forgetTextures() says a texture may have been freed since.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "ShaderProgram.h"
#include "SpriteCache.h"
#include "platform/core/Backend.h"

namespace sg {

class QuadPainter {
 public:
  // Texture units a run's quads sample, pictures and texts, from unit kFirstUnit on. The units below
  // are left to whatever uploads a texture (it binds on the active unit, which stays 0), so a texture
  // bound here stays bound until this painter binds another.
  // Few, as a software renderer samples every unit for every pixel: with two pictures and one text
  // page a fragment samples no more than with one of each and a separate full-size-level lookup.
  static constexpr int kPictureUnits = 2;
  static constexpr int kTextUnits = 1;
  static constexpr int kFirstUnit = 1;

  QuadPainter(const GlFunctions& gl, bool es, RenderStats& stats);
  ~QuadPainter();
  QuadPainter(const QuadPainter&) = delete;
  QuadPainter& operator=(const QuadPainter&) = delete;

  // Binds the program and the quads' buffer; call before a run of draw(), and flush() before other
  // drawing or changes of GL state.
  void begin();
  // Adds the sprite's part of the unit quad (-0.5..0.5 in x and y, the picture's top row at +y) through
  // `mvp`, sampled from its rectangle of its texture. Texture 0 draws the plain tint over the whole quad.
  // `shade` x below 1 blends the tinted picture towards its greys, then y above 0 towards white.
  void draw(const glm::mat4& mvp, const SpriteRegion& sprite, const glm::vec4& tint,
            glm::vec2 shade = {1.0f, 0.0f});
  // Adds the unit quad through `mvp`, sampling the rectangle `uv` of the text texture `texture`.
  void drawText(const glm::mat4& mvp, GLuint texture, const glm::vec4& uv, const glm::vec4& tint);
  // Draws what was added since the last flush.
  void flush();
  // Call when a texture may have been freed (its name may come back for another texture): every unit
  // is bound again at the next flush. A new frame starts so.
  void forgetTextures() { bound_.fill(kUnknown); }
  // From the next begin(), each fragment only counts itself (OverdrawCounter), or is drawn again.
  void setCounting(bool counting);

 private:
  struct Vertex {
    glm::vec4 position;  // clip space
    glm::vec2 uv;
    glm::vec4 tint;
    float source;     // a Source
    glm::vec2 shade;  // saturation, then lift towards white
  };
  // What a quad samples: picture unit n (0 <= n < kPictureUnits) at kPicture + n, or the same from its
  // full-size level alone at kFullLevel + n; text unit n at kText + n; nothing at kPlain.
  enum Source {
    kPicture = 0,
    kFullLevel = kPictureUnits,
    kText = 2 * kPictureUnits,
    kPlain = kText + kTextUnits
  };
  static constexpr GLuint kUnknown = ~GLuint(0);  // a unit whose texture is not known
  // Sets of units a program samples (bit n: unit n, pictures' then texts'), and what `using_` holds when
  // it is not known that one of these programs is in use.
  static constexpr unsigned kAllUnits = (1u << (kPictureUnits + kTextUnits)) - 1;
  static constexpr unsigned kNoProgram = ~0u;
  // What the quads waiting sample.
  enum class Holds { Nothing, Pictures, Texts };
  // The unit among `waiting` (the textures of the quads waiting, 0 where free) that takes `texture`:
  // the one that holds it already, or a free one, preferably where it is bound; flushes first when
  // every unit is taken.
  template <size_t N>
  int unitFor(GLuint texture, std::array<GLuint, N>& waiting, const GLuint* bound);
  // The program that samples `units`, made when first asked for.
  const ShaderProgram& program(unsigned units);
  // Flushes when the quads waiting are not of `kind`, where runs are kept to one kind.
  void endRunBefore(Holds kind);
  void add(const glm::mat4& mvp, const glm::vec4& part, const glm::vec4& uv, const glm::vec4& tint,
           float source, glm::vec2 shade);

  const GlFunctions& gl_;
  bool es_;
  RenderStats& stats_;
  std::array<std::unique_ptr<ShaderProgram>, kAllUnits + 1> programs_;  // by the units they sample
  unsigned using_ = kNoProgram;                                         // the set whose program is in use
  Holds holds_ = Holds::Nothing;
  std::unique_ptr<ShaderProgram> counting_;  // made when first asked for
  bool countingOn_ = false;
  GLuint vertexArray_ = 0, buffer_ = 0, white_ = 0;
  std::array<GLuint, kPictureUnits> pictures_{};  // of the quads waiting, by unit; 0 while none samples it
  std::array<GLuint, kTextUnits> texts_{};
  std::array<GLuint, kPictureUnits + kTextUnits> bound_;  // on each unit, pictures' then texts'
  std::vector<Vertex> vertices_;  // waiting; kept between frames so its room is reused
};

}  // namespace sg

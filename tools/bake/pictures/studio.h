#pragma once

#include "engine/core/image_data.h"
#include "engine/render/camera.h"

namespace Brennik::Bake {

/// What a picture shows, and from where.
struct Shot {
    Node subject;  // an object as content writes it, or the path of a template
    Vec2 size{256};
    float yaw = 0;  // the camera's own angles: at 0 it looks along +z, and at 180 a figure in the face
    float pitch = 10;
    float roll = 0;
    float fieldOfView = 22;
    float margin = 0.05f;         // the share of the picture that is left free on each side
    std::optional<Bounds> focus;  // framed in place of the whole subject
    float time = 0;               // seconds that pass first, with its particles playing
    Color background = Color::Clear;
    float corners = 0;  // the radius, in pixels, of a tile that the picture is cut to
    float outline = 0;  // pixels
    Color outlineColor = Color::FromBytes(43, 27, 77);

    REFLECT_RECORD(subject, size, yaw, pitch, roll, fieldOfView, margin, focus, time, background, corners, outline,
                   outlineColor)
};

/// An object with one model, as content would write it.
Node ModelSubject(Node model);

/// A subject set up before a camera, under a studio light unless it brings its own.
class Studio {
public:
    explicit Studio(const Shot& shot);
    ~Studio();

    Ref<Object> Subject() const { return subject; }
    /// From the angles of this shot, which may be another than the one that set the studio up.
    ImageData Take(const Shot& shot);

private:
    void Frame(const Shot& shot);

    Ref<Object> set;
    Ref<Object> subject;
    Ref<Camera> camera;
    Ref<Object> lamp;
};

/// Lets the frames of that many seconds pass.
void PassTime(float seconds);

}  // namespace Brennik::Bake

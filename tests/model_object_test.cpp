// Ships: what an unreadable model leaves, the geometry both drawing paths build and the pixels
// they draw, and the cargo a ship carries.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <lib3ds/chunk.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>
#include <lib3ds/node.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/app_window.h"
#include "platform/display/display.h"
#include "scene/model_loader.h"
#include "scene/model_object.h"
#include "support/gl_test.h"
#include "support/model_files.h"
#include "support/testdata.h"

namespace {

// Column-major like every matrix here, as OpenGL lays them out. It serves as the default model
// transform and as the orientation a fresh ship and cargo are compared against.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// No file exists at this path, so a ship built from it gets a null model and exercises every path
// that has to cope without geometry.
const char* const kMissingModel = "/nonexistent/ship.3ds";
constexpr float kPi = 3.14159265358979f;

using Matrix = std::vector<float>;

// Column-major product a·b: element (row, column) sits at column * 4 + row. b therefore acts on a
// vector first and a second, which is the order glMultMatrix stacks matrices.
Matrix product(const Matrix& a, const Matrix& b) {
    Matrix out(16, 0.0f);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                out[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return out;
}

// The rotations glRotatef makes about the unit axes.
Matrix rotation(int axis, float degrees) {
    const float c = std::cos(degrees * kPi / 180.0f);
    const float s = std::sin(degrees * kPi / 180.0f);
    Matrix m(kIdentity, kIdentity + 16);
    // For axis 1 (up) this gives a = 2 and b = 0, so m[8] = s and m[2] = -s. That is the
    // column-major form of glRotatef about y, with s at row 0, column 2.
    const int a = (axis + 1) % 3; // the two axes that turn, in right-handed order
    const int b = (axis + 2) % 3;
    m[a * 4 + a] = c;
    m[a * 4 + b] = s;
    m[b * 4 + a] = -s;
    m[b * 4 + b] = c;
    return m;
}

// Each of the 16 elements must agree to within 1e-4, loose enough for the float error that builds
// up over repeated turns.
void expectMatrixNear(const float* actual, const Matrix& expected, const char* what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << ", element " << i;
}

// A ship with no model, mass 20, carrying `cargo` at (0, -0.4, -1).
struct CarryingShip {
    // Built without vertex buffers, so the ship starts on the display-list path.
    ShipObject ship{kMissingModel, kIdentity, false};
    SceneObject cargo;
    CarryingShip() {
        ship.mass = 20.0f;
        ship.cargoOffset = Vec3(0.0f, -0.4f, -1.0f);
        // Both directions of the link are set. The ship reaches its cargo through cargo, and the
        // cargo knows its carrier, which its destruction acts on (see
        // DestroyedCargoIsReleasedAndTheShipFliesOn).
        ship.cargo = &cargo;
        ship.carryingCargo = true;
        cargo.carrier = &ship;
    }
    // cargo is destroyed before ship, since members go in reverse order. Clearing the link first
    // keeps that destruction from reaching back into the ship.
    ~CarryingShip() { cargo.carrier = nullptr; }
};

} // namespace

TEST(ShipObject, UnreadableModelLeavesAnInvisibleShipThatStillFlies) {
    const float transform[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    ShipObject ship(kMissingModel, transform, false);
    EXPECT_EQ(ship.model, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ship.modelTransform[i], transform[i]);
    EXPECT_FALSE(ship.useVertexBuffer);
    EXPECT_FALSE(ship.carryingCargo);
    EXPECT_EQ(ship.cargo, nullptr);
    EXPECT_EQ(ship.guns[0], nullptr);
    EXPECT_EQ(ship.guns[1], nullptr);
    EXPECT_EQ(ship.cargoOffset.x, 0.0f);
    // The three HUD colour components sum to 3, so each is at its largest value of 1.
    EXPECT_EQ(ship.hudColor[0] + ship.hudColor[1] + ship.hudColor[2], 3.0f);
    // No geometry, and the vertex-buffer flag stays as it was.
    ship.buildDisplayList();
    ship.buildVertexBuffer();
    EXPECT_EQ(ship.displayList, 0u);
    EXPECT_EQ(ship.indexCount, 0u);
    EXPECT_EQ(ship.indices, nullptr);
    EXPECT_FALSE(ship.useVertexBuffer);
    // The flag comes from the constructor alone, even when no model could be read.
    EXPECT_TRUE(ShipObject(kMissingModel, kIdentity, true).useVertexBuffer);

    ship.enginePower = 5.0f;
    ship.update(1.0f);
    // One second at power 5 ends at z -5, so motion along the ship's heading needs no model.
    EXPECT_NEAR(ship.position.z, -5.0f, 1e-5f);
}

TEST(ShipCargo, RidesAtItsOffsetInTheShipsAxesBeforeTheShipMoves) {
    CarryingShip carrying;
    ShipObject& ship = carrying.ship;
    ship.position = Vec3(0.0f, 0.0f, -40.0f);
    ship.velocity = Vec3(0.0f, 0.0f, -10.0f);
    ship.update(0.1f);
    EXPECT_NEAR(carrying.cargo.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(carrying.cargo.position.y, -0.4f, 1e-5f);
    // The offset's z of -1 runs along a forward of -z, which adds 1 to the ship's z of -40. The
    // cargo is placed from where the ship was before it moved; the ship then travels 10 * 0.1 = 1
    // to -41.
    EXPECT_NEAR(carrying.cargo.position.z, -39.0f, 1e-5f);
    EXPECT_NEAR(ship.position.z, -41.0f, 1e-5f);

    // A ship whose last draw left it facing +X: x runs along right, z along forward.
    ship.forward = Vec3(1.0f, 0.0f, 0.0f);
    ship.right = Vec3(0.0f, 0.0f, 1.0f);
    ship.position = Vec3(10.0f, 20.0f, 30.0f);
    ship.velocity = Vec3(0.0f, 0.0f, 0.0f);
    ship.cargoOffset = Vec3(0.5f, -0.4f, -1.0f);
    ship.update(0.1f);
    // Traced: (10, 20, 30) + 0.5·right (0, 0, 1) - 0.4·up (0, 1, 0) - 1·forward (1, 0, 0) = (9,
    // 19.6, 30.5).
    EXPECT_NEAR(carrying.cargo.position.x, 9.0f, 1e-5f);
    EXPECT_NEAR(carrying.cargo.position.y, 19.6f, 1e-5f);
    EXPECT_NEAR(carrying.cargo.position.z, 30.5f, 1e-5f);
}

TEST(ShipCargo, TurnsByTheShipsAnglesWithPitchAndRollReversed) {
    for (int axis = 0; axis < 3; ++axis) {
        CarryingShip carrying;
        float* input[3] = {&carrying.ship.turnInput.x, &carrying.ship.turnInput.y,
                           &carrying.ship.turnInput.z};
        *input[axis] = 1.0f;
        carrying.ship.update(0.1f); // mass 20: one degree
        // Yaw turns the cargo the same way as the ship, while pitch and roll turn it the opposite
        // way.
        const float cargoDegrees = axis == 1 ? 1.0f : -1.0f;
        expectMatrixNear(carrying.ship.orientation, rotation(axis, 1.0f), "ship");
        expectMatrixNear(carrying.cargo.orientation, rotation(axis, cargoDegrees), "cargo");
        // The ship writes the cargo's orientation directly and leaves the cargo's own turn input
        // at zero.
        EXPECT_EQ(carrying.cargo.turnInput.x + carrying.cargo.turnInput.y +
                      carrying.cargo.turnInput.z,
                  0.0f);
    }

    // A cargo turned 180 degrees about up keeps that relation through any mix of turns.
    CarryingShip carrying;
    Matrix halfTurn = rotation(1, 180.0f);
    std::copy(halfTurn.begin(), halfTurn.end(), carrying.cargo.orientation);
    for (int tick = 0; tick < 20; ++tick) {
        // x input is always 1, y flips sign on a three-tick cycle, and z is on for odd ticks only.
        // The mix exercises every axis in changing orders.
        carrying.ship.turnInput = Vec3(1.0f, tick % 3 == 0 ? 1.0f : -1.0f, tick % 2 ? 1.0f : 0.0f);
        carrying.ship.update(0.1f);
    }
    const Matrix ship(carrying.ship.orientation, carrying.ship.orientation + 16);
    // A half turn about up flips the x and z axes, so the reversed pitch and roll keep the cargo
    // at the ship's orientation times that half turn after every tick.
    expectMatrixNear(carrying.cargo.orientation, product(ship, halfTurn), "cargo after 20 turns");
}

TEST(ShipCargo, MasslessShipPlacesButNeverTurnsItsCargo) {
    // dt 0 is included so that a zero step cannot turn the cargo either.
    for (float dt : {0.1f, 0.0f}) {
        CarryingShip carrying;
        carrying.ship.mass = 0.0f;
        carrying.ship.position = Vec3(0.0f, 0.0f, -40.0f);
        carrying.ship.turnInput = Vec3(1.0f, 1.0f, 1.0f);
        carrying.ship.update(dt);
        expectMatrixNear(carrying.cargo.orientation, Matrix(kIdentity, kIdentity + 16), "cargo");
        // The cargo is still placed at its offset, -40 + 1 = -39, while the ship itself neither
        // moves nor turns.
        EXPECT_NEAR(carrying.cargo.position.z, -39.0f, 1e-5f);
        EXPECT_NEAR(carrying.ship.position.z, -40.0f, 1e-5f);
    }
}

TEST(ShipCargo, DestroyedCargoIsReleasedAndTheShipFliesOn) {
    CarryingShip carrying;
    SceneObject other;
    // Releasing an object the ship does not carry, or null, must leave the current cargo in place.
    carrying.ship.releaseCargo(&other);
    carrying.ship.releaseCargo(nullptr);
    EXPECT_EQ(carrying.ship.cargo, &carrying.cargo);
    EXPECT_TRUE(carrying.ship.carryingCargo);

    // A heap cargo is swapped in so that it can be destroyed while linked. carrying.cargo keeps
    // its carrier link until the fixture's destructor clears it.
    auto* cargo = new SceneObject;
    cargo->carrier = &carrying.ship;
    carrying.ship.cargo = cargo;
    delete cargo;
    // Destroying a cargo that names its carrier clears that carrier's pointer and its carrying
    // flag.
    EXPECT_EQ(carrying.ship.cargo, nullptr);
    EXPECT_FALSE(carrying.ship.carryingCargo);
    carrying.ship.enginePower = 2.0f;
    carrying.ship.update(1.0f);
    // With mass 20, power 2 over one second moves 0.1, which matches power / mass * dt.
    EXPECT_NEAR(carrying.ship.position.z, -0.1f, 1e-5f);

    // A carrying flag without a cargo (left by a caller) must not be followed into nothing.
    carrying.ship.carryingCargo = true;
    // This must only return; a crash here ends the test binary.
    carrying.ship.update(0.1f);
}

namespace {

// Draws ships in the offscreen context, with the vertex-buffer entry points the shell would fetch.
class ShipDrawing : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // The global support flag and the three entry points are saved so that TearDown can
        // restore them. Tests outside this fixture see them as they were.
        savedSupport = vboSupported;
        savedGen = glGenBuffersARB;
        savedBind = glBindBufferARB;
        savedData = glBufferDataARB;
        // These are the real driver functions, fetched as the shell fetches them, so
        // buildVertexBuffer uploads to actual buffers.
        glGenBuffersARB =
            reinterpret_cast<PFNGLGENBUFFERSARBPROC>(platform::getProcAddress("glGenBuffersARB"));
        glBindBufferARB =
            reinterpret_cast<PFNGLBINDBUFFERARBPROC>(platform::getProcAddress("glBindBufferARB"));
        glBufferDataARB =
            reinterpret_cast<PFNGLBUFFERDATAARBPROC>(platform::getProcAddress("glBufferDataARB"));
        ASSERT_NE(glGenBuffersARB, nullptr);
        ASSERT_NE(glBindBufferARB, nullptr);
        ASSERT_NE(glBufferDataARB, nullptr);
        vboSupported = true;
        // With a white current colour, the texture's texels reach the frame unchanged under the
        // default modulate mode.
        glColor3f(1.0f, 1.0f, 1.0f);
    }

    void TearDown() override {
        // The last vertex-buffer draw leaves its buffer bound; other tests draw from client memory.
        if (glBindBufferARB)
            glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        // Texturing is switched off because one test leaves its texture bound.
        glDisable(GL_TEXTURE_2D);
        vboSupported = savedSupport;
        glGenBuffersARB = savedGen;
        glBindBufferARB = savedBind;
        glBufferDataARB = savedData;
    }

    // A ship 10 units ahead of an eye at the origin, built along one of the two paths.
    ShipObject* makeShip(const std::string& file, bool vertexBuffers,
                         const float* transform = kIdentity) {
        // The path is chosen by the ship's own useVertexBuffer flag, not by the argument directly.
        // This matters when vboSupported is false.
        auto* ship = new ShipObject(file.c_str(), transform, vertexBuffers);
        if (ship->useVertexBuffer)
            ship->buildVertexBuffer();
        else
            ship->buildDisplayList();
        ship->position = Vec3(0.0f, 0.0f, -10.0f);
        // ships owns every ship made, so each is freed when the fixture ends.
        ships.emplace_back(ship);
        return ship;
    }

    std::vector<unsigned char> drawAlone(ShipObject& ship) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The modelview is reset so the only transforms are the ship's own, placing it 10 units
        // down -z.
        glLoadIdentity();
        ship.draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        std::vector<unsigned char> frame(std::size_t(surfaceWidth()) * surfaceHeight() * 3);
        // A pack alignment of 1 keeps rows tightly packed at width * 3 bytes, which the frame's
        // size and the index arithmetic below assume. Row 0 is the bottom of the surface.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, surfaceWidth(), surfaceHeight(), GL_RGB, GL_UNSIGNED_BYTE, frame.data());
        return frame;
    }

    static long litPixels(const std::vector<unsigned char>& frame) {
        long lit = 0;
        for (std::size_t i = 0; i < frame.size(); i += 3)
            lit += (frame[i] | frame[i + 1] | frame[i + 2]) != 0;
        return lit;
    }

    TempFolder folder;
    std::vector<std::unique_ptr<ShipObject>> ships;
    bool savedSupport = false;
    PFNGLGENBUFFERSARBPROC savedGen = nullptr;
    PFNGLBINDBUFFERARBPROC savedBind = nullptr;
    PFNGLBUFFERDATAARBPROC savedData = nullptr;
};

} // namespace

TEST_F(ShipDrawing, HundredFacesGiveThreeHundredIndicesAndTwoBuffers) {
    GridMesh grid;
    grid.columns = 10;
    grid.rows = 5;
    // The 10 x 5 grid has 100 triangles over 11 * 6 = 66 points.
    ShipObject* ship = makeShip(saveGridModel(grid, folder.path("grid.3ds")), true);
    ASSERT_NE(ship->model, nullptr);
    EXPECT_TRUE(ship->useVertexBuffer);
    ASSERT_EQ(ship->indexCount, 300u);
    const Lib3dsMesh* mesh = firstNodeMesh(ship->model);
    for (std::uint32_t i = 0; i < 300; ++i)
        ASSERT_EQ(ship->indices[i], mesh->faceL[i / 3].points[i % 3]) << i;

    auto bufferSize = reinterpret_cast<PFNGLGETBUFFERPARAMETERIVARBPROC>(
        platform::getProcAddress("glGetBufferParameterivARB"));
    ASSERT_NE(bufferSize, nullptr);
    GLint bytes = 0;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, ship->vertexBuffer);
    bufferSize(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &bytes);
    // Each point takes three floats (12 bytes) in the vertex buffer and two floats (8 bytes) in
    // the texture-coordinate buffer.
    EXPECT_EQ(bytes, 66 * 12);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, ship->texCoordBuffer);
    bufferSize(GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, &bytes);
    EXPECT_EQ(bytes, 66 * 8);
}

TEST_F(ShipDrawing, DisplayListAndVertexBuffersDrawTheSamePixels) {
    // A checker texture, so that texture coordinates show in the pixels.
    std::vector<unsigned char> checker(16 * 16 * 3);
    for (int i = 0; i < 16 * 16; ++i)
        checker[i * 3] = checker[i * 3 + 1] = ((i % 16) / 4 + (i / 16) / 4) % 2 ? 255 : 40;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 16, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, checker.data());

    GridMesh grid;
    grid.columns = 6;
    grid.rows = 4;
    const std::string file = saveGridModel(grid, folder.path("grid.3ds"));
    // Scaled by 1.5 and moved one unit right, in the file's coordinates.
    const float transform[16] = {1.5f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1.5f, 0, 1, 0, 0, 1};
    ShipObject* listShip = makeShip(file, false, transform);
    ShipObject* bufferShip = makeShip(file, true, transform);
    vboSupported = false; // built without the extension: drawn from the model's own arrays
    // Without the extension the flag stays set but no buffer is made. Drawing then falls back to
    // the model's point arrays each frame.
    ShipObject* arrayShip = makeShip(file, true, transform);
    EXPECT_TRUE(arrayShip->useVertexBuffer);
    EXPECT_EQ(arrayShip->vertexBuffer, 0u);
    for (ShipObject* ship : {listShip, bufferShip, arrayShip})
        ship->texture = texture;

    // Only this ship still reads the model's points when drawn, so it is drawn first as the
    // reference.
    const std::vector<unsigned char> reference = drawAlone(*arrayShip);
    // The compiled list and the uploaded buffers no longer read the model's points.
    for (ShipObject* ship : {listShip, bufferShip}) {
        Lib3dsMesh* mesh = firstNodeMesh(ship->model);
        for (Lib3dsDword i = 0; i < mesh->points; ++i)
            mesh->pointL[i].pos[0] = mesh->pointL[i].pos[1] = 0.0f;
    }
    // Byte-for-byte equality: had either path kept reading the flattened points, its frame would
    // differ from the reference.
    EXPECT_TRUE(drawAlone(*listShip) == reference);
    EXPECT_TRUE(drawAlone(*bufferShip) == reference);

    // The 3 x 3 grid seen 10 units away, moved right by the transform, both checker shades seen.
    long lit = 0;
    double sumX = 0.0;
    bool bright = false;
    bool dark = false;
    for (int y = 0; y < surfaceHeight(); ++y)
        for (int x = 0; x < surfaceWidth(); ++x) {
            const unsigned char* pixel = &reference[(std::size_t(y) * surfaceWidth() + x) * 3];
            // Red is zero only where nothing was drawn.
            if (pixel[0] == 0)
                continue;
            ++lit;
            sumX += x;
            bright = bright || pixel[0] == 255;
            dark = dark || pixel[0] == 40;
        }
    EXPECT_GT(lit, 20000);
    // The centroid must lie within 10 pixels of the expected position right of centre.
    EXPECT_NEAR(sumX / double(lit), surfaceWidth() / 2 + 93, 10);
    EXPECT_TRUE(bright && dark);
    saveFrame("ship-paths");
    glDeleteTextures(1, &texture);
}

TEST_F(ShipDrawing, OnlyTheFirstNodesMeshIsDrawn) {
    // "Alpha" (right) comes first among the meshes; the first node names "Bravo" (left).
    Lib3dsFile* file = lib3ds_file_new();
    // Alpha sits 2.5 units right and Bravo 2.5 units left. Delta, the second node, names no mesh.
    addGridMesh(file, GridMesh{"Alpha", 2.5f, 0, 2, 2, 1, 1});
    addGridMesh(file, GridMesh{"Bravo", -2.5f, 0, 2, 2, 1, 1});
    addObjectNode(file, "Bravo", 0);
    addObjectNode(file, "Delta", 1);
    const std::string path = saveModel(file, folder.path("two.3ds"));
    for (bool vertexBuffers : {false, true}) {
        drawAlone(*makeShip(path, vertexBuffers));
        const int middle = surfaceHeight() / 2;
        // Only the left side, where Bravo lies, may be lit, on both drawing paths.
        EXPECT_GT(readPixel(surfaceWidth() / 2 - 232, middle).r, 0) << vertexBuffers;
        EXPECT_EQ(readPixel(surfaceWidth() / 2 + 232, middle).r, 0) << vertexBuffers;
    }
}

TEST_F(ShipDrawing, UnreadableModelDrawsNothingOnEitherPath) {
    for (bool vertexBuffers : {false, true})
        EXPECT_EQ(litPixels(drawAlone(*makeShip(kMissingModel, vertexBuffers))), 0);
    vboSupported = false;
    // The same holds for the client-array fallback taken when the extension is absent.
    EXPECT_EQ(litPixels(drawAlone(*makeShip(kMissingModel, true))), 0);
}

namespace {

// Outside files with a damage lib3ds reads cleanly: test1.3ds without its node ids (lib3ds numbers
// the nodes in the order they come, as the ids were), and CameraRollAnimWithChildObject.3ds with
// the child of the camera node moved before the camera node.
ModelBytes withoutNodeIds(const ModelBytes& file) {
    // NODE_ID sub-chunks are stripped from every object node, and the keyframe section is
    // rewritten with them gone.
    return editKeyframeSection(file, [](ChunkList& chunks) {
        for (ModelBytes& chunk : chunks)
            if (readU16(chunk, 0) == LIB3DS_OBJECT_NODE_TAG)
                chunk = withoutSubChunks(chunk, LIB3DS_NODE_ID);
    });
}

ModelBytes withChildBeforeCamera(const ModelBytes& file) {
    return editKeyframeSection(file, [](ChunkList& chunks) {
        const auto camera = std::find_if(chunks.begin(), chunks.end(), [](const ModelBytes& c) {
            return readU16(c, 0) == LIB3DS_CAMERA_NODE_TAG;
        });
        // A swap happens only when the camera node is directly followed by an object node. That
        // node then moves ahead of it.
        if (camera + 1 < chunks.end() && readU16(*(camera + 1), 0) == LIB3DS_OBJECT_NODE_TAG)
            std::iter_swap(camera, camera + 1);
    });
}

// A transform that scales the mesh to four units across and centres it.
Matrix framing(Lib3dsMesh* mesh) {
    Lib3dsVector low, high;
    lib3ds_mesh_bounding_box(mesh, low, high);
    // The largest side of the bounding box sets the scale. For example, a box 8 units across is
    // scaled by 0.5.
    const float extent = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    const float scale = 4.0f / extent;
    Matrix m(kIdentity, kIdentity + 16);
    for (int axis = 0; axis < 3; ++axis) {
        m[axis * 4 + axis] = scale;
        // The box's centre is scaled and then negated, so it lands at the origin. A box from 2 to
        // 6 on an axis with scale 1 is moved by -4.
        m[12 + axis] = -0.5f * (low[axis] + high[axis]) * scale;
    }
    return m;
}

} // namespace

TEST_F(ShipDrawing, OutsideFilesLinkedAsLib3dsLinksThemLoadAndDraw) {
    SKIP_WITHOUT_TESTDATA();
    const ModelBytes test1 = readBytes(outsideModelPath("test1.3ds"));
    const ModelBytes withChild = readBytes(outsideModelPath("CameraRollAnimWithChildObject.3ds"));
    const ModelBytes numbered = withoutNodeIds(test1);
    const ModelBytes reordered = withChildBeforeCamera(withChild);
    // Both edits must have changed their files, or the loads below would test nothing new.
    ASSERT_LT(numbered.size(), test1.size());
    ASSERT_NE(reordered, withChild);
    writeBytes(folder.path("numbered.3ds"), numbered);
    writeBytes(folder.path("reordered.3ds"), reordered);

    for (const char* name : {"numbered.3ds", "reordered.3ds"}) {
        const std::string path = folder.path(name);
        Lib3dsFile* model = loadModelFile(path.c_str());
        ASSERT_NE(model, nullptr) << name;
        // Tipped forward, so that a flat mesh is not seen edge on.
        const Matrix transform = product(rotation(0, 60.0f), framing(firstNodeMesh(model)));
        // This model was needed only for its bounds; each ship below loads the file again itself.
        lib3ds_file_free(model);
        for (bool vertexBuffers : {false, true})
            EXPECT_GT(litPixels(drawAlone(*makeShip(path, vertexBuffers, transform.data()))), 10000)
                << name << (vertexBuffers ? ", vertex buffers" : ", display list");
        saveFrame(std::string("outside-") + name);
    }

    // The child read before its parent hangs under the camera node all the same.
    Lib3dsFile* model = loadModelFile(folder.path("reordered.3ds").c_str());
    ASSERT_NE(model, nullptr);
    Lib3dsNode* camera = model->nodes;
    // The walk stays on the top-level node list and looks for the camera node there.
    while (camera && camera->type != LIB3DS_CAMERA_NODE)
        camera = camera->next;
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->childs, nullptr);
    // The child keeps node id 2 even though it was read before its parent.
    EXPECT_EQ(camera->childs->node_id, 2);
    lib3ds_file_free(model);
}

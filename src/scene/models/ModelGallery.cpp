/*
 * Fills a scene with one of three display pages, so the models can be looked at without playing.
 * The page name picks a layout; each layout first sets up its camera and sun through Look, then
 * calls the model builders and places, scales and turns what they return. Several steps look up
 * children by name, so the names here must match those the builders give.
 */
#include "scene/models/ModelGallery.h"

#include "scene/models/Models.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/TextLabel3D.h"

#include <string>

namespace orrivex::scene::models {

using namespace engine;

namespace {

// Both rotations come from a direction, so eye and at must be different points. Call it once per
// scene, as each call adds another camera and sun.
void Look(Scene& scene, const Vec3& eye, const Vec3& at, float fov = 60.0f) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition(eye);
    camera.transform().SetRotation(math::LookRotation(at - eye));
    camera.AddComponent<Camera>().fieldOfView = fov;
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetRotation(math::LookRotation(glm::normalize(Vec3(0.5f, -1.0f, 0.35f))));
    sun.AddComponent<Light>().shadowStrength = 0.6f;
}

void Caption(Scene& scene, const std::string& text, const Vec3& at) {
    auto& o = scene.CreateObject("Caption");
    o.transform().SetPosition(at);
    auto& label = o.AddComponent<TextLabel3D>();
    label.text = text;
    label.size = 0.35f;
    label.minPixelHeight = 12.0f;
}

void Battlefield(Scene& scene) {
    Look(scene, Vec3(0, 13.0f, -30.0f), Vec3(0, -5.0f, 10.0f));
    const std::vector<Vec3> road = {{0, -9.4f, 160}, {-14, -9.4f, 110}, {10, -9.4f, 70}, {0, -9.4f, 35}, {0, -9.4f, 2}};
    BuildRoadScenery(scene, road, nullptr);
    BuildCastle(scene, nullptr);
    const float platformX[] = {-8.4f, -6.0f, -3.6f, -1.2f, 1.2f, 3.6f, 6.0f, 8.4f};
    // Levels run 1, 8, 15 up to 50 across the eight platforms, sampling the range instead of
    // showing neighbours that may look alike.
    for (int i = 0; i < 8; ++i) {
        GameObject& slot = BuildPlatformSlot(scene, nullptr);
        slot.transform().SetPosition(Vec3(platformX[i], 0, 0));
        // The ballista hangs under the slot's anchor, so it moves with the slot placed just above.
        GameObject& b = BuildBallista(scene, 1 + i * 7, &slot.transform().Find("PlacementPosition")->gameObject());
        b.transform().GetChild(0)->SetLocalScale(Vec3(1.2f));
        if (i == 7) slot.transform().Find("Highlight")->gameObject().SetActive(true);
    }
    // Counts slots row by row, from the row nearest the platforms. Slots 3 and 4 show the two
    // kinds of crate, slot 11 shows the lock, and the others hold ballistas of level 3 + n * 5, so
    // slot 10 has level 53.
    int n = 0;
    for (float z : {-5.0f, -8.5f, -12.0f})
        for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) {
            GameObject& slot = BuildMergeSlot(scene, nullptr);
            slot.transform().SetPosition(Vec3(x, -9.2f, z));
            GameObject& anchor = slot.transform().Find("PlacementPosition")->gameObject();
            if (n == 3) BuildCrate(scene, false, &anchor);
            else if (n == 4) BuildCrate(scene, true, &anchor);
            else if (n == 11) slot.transform().Find("Lock")->gameObject().SetActive(true);
            else BuildBallista(scene, 3 + n * 5, &anchor).transform().GetChild(0)->SetLocalScale(Vec3(1.2f));
            ++n;
        }
    GameObject& enemy = BuildEnemy(scene, 9, nullptr);
    enemy.transform().SetPosition(Vec3(0, -9.4f, 26.0f));
    enemy.transform().Find("EnemyModels")->SetLocalScale(Vec3(13.0f));
    enemy.transform().Find("EnemyModels")->SetLocalEulerAngles(Vec3(0, 180, 0));
    enemy.transform().Find("BossBuff")->gameObject().SetActive(true);
    GameObject& player = BuildPlayerCharacter(scene, nullptr);
    player.transform().SetPosition(Vec3(0, -0.1f, -0.6f));
    player.transform().SetLocalScale(Vec3(3.0f));
    BuildGiftChest(scene, nullptr).transform().SetPosition(Vec3(-8.0f, 15.0f, 32.1f));
}

void Ballistas(Scene& scene) {
    // Ten rows of six, level 1 at the front left.
    Look(scene, Vec3(0, 22.0f, -16.0f), Vec3(0, 0, 13.0f), 50.0f);
    for (int level = 1; level <= BallistaLevelCount; ++level) {
        // Levels start at 1, so one is taken off before splitting: level 8 goes to row 1, column
        // 1, at x -4.5 and z 3. Six columns 3 apart starting at -7.5 keep the rows centred on x 0.
        const int row = (level - 1) / 6, col = (level - 1) % 6;
        const Vec3 at(-7.5f + 3.0f * float(col), 0, float(row) * 3.0f);
        GameObject& b = BuildBallista(scene, level, nullptr);
        b.transform().SetPosition(at);
        b.transform().GetChild(0)->SetLocalScale(Vec3(1.2f));
        b.transform().GetChild(0)->SetLocalEulerAngles(Vec3(0, 200, 0));
        b.transform().Find("WeaponTextContainer")->SetLocalPosition(Vec3(0, 0, -1.0f));
    }
}

void Enemies(Scene& scene) {
    // Four rows of eleven: one body plan per column, one scheme per row.
    Look(scene, Vec3(0, 4.0f, -9.0f), Vec3(0, 0.4f, 3.0f), 50.0f);
    for (int i = 0; i < EnemyModelCount; ++i) {
        // The 11 has to equal BodyPlanCount for columns to line up with plans, since ForIndex
        // splits the index the same way. Figure 25 stands in row 2, column 3, at x -2 and z 3.2.
        const int row = i / 11, col = i % 11;
        GameObject& figure = BuildEnemyFigure(scene, i, nullptr);
        figure.transform().SetPosition(Vec3(-5.0f + float(col), 0, float(row) * 1.6f));
        // Figures lean toward +z, so the half turn makes them face the camera at z -9.
        figure.transform().SetLocalEulerAngles(Vec3(0, 180, 0));
        // The last row is set walking, which shows parts in motion beside the other rows.
        if (row == 3) figure.GetComponent<Animator>()->Play("Walk");
        Caption(scene, std::to_string(i), Vec3(-5.0f + float(col), -0.15f, float(row) * 1.6f - 0.4f));
    }
}

} // namespace

// An unknown or empty page name falls through to the battlefield. Objects are added to the
// runtime's scene and nothing is cleared first.
void BuildModelGallery(Runtime& runtime, const std::string& page) {
    Scene& scene = runtime.scene;
    if (page == "models-ballistas") Ballistas(scene);
    else if (page == "models-enemies") Enemies(scene);
    else Battlefield(scene);
}

} // namespace orrivex::scene::models

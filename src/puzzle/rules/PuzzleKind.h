#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/DynArray.h"
#include "puzzle/rules/PuzzleScreenHooks.h"
#include "puzzle/wheel/BallValue.h"
#include "puzzle/wheel/CellOwner.h"

struct OneParam;
struct ParamBlock;
class Image;
class Sector;
class TaskLayerPanel;
class Wheel;

// A move budget b allows b - 1 more moves; -1 is unlimited.
constexpr int kUnlimitedBudget = -1;
// A budget summed from a file's "reverse_count", which may be as large as an int: held at the
// ends of int instead of wrapping.
int SaturatedBudget(int64_t sum);

// The rules of the running puzzle. It owns the value of every wheel cell (per sector, ring 0 at
// the rim first), the tasks and the move budgets; every rim strike of a ball comes in through
// OnKick, which applies the kind's rule, spends a move, evaluates the tasks and may end the
// puzzle won or lost. The five kinds fill in the virtual slots. The kind also creates the
// puzzle's Wheel (CurrentWheel), whose sectors mirror the cells on screen.
class PuzzleKind : public CellOwner {
public:
    explicit PuzzleKind(const ParamBlock* puzzle);
    virtual ~PuzzleKind();
    PuzzleKind(const PuzzleKind&) = delete;
    PuzzleKind& operator=(const PuzzleKind&) = delete;

    // Once per frame: the delayed loss after a broken rule, the evaluation once removals have
    // settled. True while a sector is busy with a removal.
    virtual bool Update();
    // The picture of a value for a sector (plain: never the blinking highlight); none here.
    const Image* CellImage(BallValue value, int sector, bool plain) override;
    // Paints a value onto a ball's picture: here the value's cell picture, centred.
    virtual void DrawBallValue(Image* ballPicture, BallValue value);
    virtual void DrawLayer(Image* target, int centreX, int centreY, double angle);
    // The layer of one sector (the upright pictures of some kinds); nothing here.
    virtual void DrawSectorLayer(Image* target, int centreX, int centreY, double angle, int sector);
    virtual bool HasBallSprite() { return true; }
    virtual bool HasBallOverlay() { return false; }
    // Paints the overlay picture of a ball that carries one; none here.
    virtual void DrawBallOverlay(BallValue, Image*) {}
    // Loads the wheel layout "<image folder><ttlname>.ttl", makes the cell lists and collects
    // the tasks; false when the layout cannot be read. Every kind calls it first.
    virtual bool Load(int rings, const char* ttlname);
    // Whether the wheel picture under the task rectangle is saved while the task pictures are
    // drawn into it.
    virtual bool CopiesTaskBackground() { return true; }
    // The value of the tube ball that stands for a task, from its first "type_task" entry.
    virtual BallValue TubeBallValue(const OneParam* entry);
    // One "type_task" entry as a value: an int as it is; a block of "k" fields and an
    // "eigenvalue" class, packed.
    virtual BallValue BallValueFromParam(const OneParam* entry);
    // The kind's rule for a ball kicking a sector; it may change the ball's value.
    virtual void ApplyMove(BallValue* ball, int sector) = 0;
    // The matcher: sets targets[i] to the index of the task value that sector i satisfies, for
    // every sector it counts among the eligible ones; may change the working ball value. Non-zero
    // when the task as a whole is satisfied.
    virtual int MatchTask(const ParamBlock* task, BallValue* ball, int sector, BallValue* working,
                          int32_t* targets, const BallValue* taskValues, int valueCount,
                          const uint8_t* eligible) = 0;
    // The key of a broken rule's message, or null.
    virtual const char* CheckRules(BallValue ball);
    // Deals every active ring of every sector, then lets the sectors load their cells.
    virtual void InitSectors();
    virtual void NewBallValue(BallValue* cell, int sector, int ring) = 0;
    // Re-deals ring-0 cells so that the first task is not already satisfied at the start.
    virtual void FillTargets();
    // Called after a task was satisfied, before its cells are removed.
    virtual void AfterTaskCheck(const int32_t* targets);

    // Load, deal, take the first task, choose its targets; false when the layout is missing.
    bool Start(int rings, const char* ttlname);
    // A ball's rim strike on a sector; true when this kick completed the current task. A plain
    // ball does not show its value yet.
    bool OnKick(BallValue* ball, int sector, bool ballPlain = false);
    void EndWithResult(bool won);

    BallValue* Cell(int sector, int ring) const override;
    // The rim cell's piece of the wheel picture breaks off on the screen.
    void OnRemovalStart(int sector) override
    {
        if (CurrentPuzzleHooks)
            CurrentPuzzleHooks->QueueSectorBreak(sector);
    }
    void RemoveFirstCell(int sector);
    int TotalCells() const;
    int CountNonEmptySectors() const;
    int CellCount(int sector) const;
    bool AnySectorBusy() const;
    // The end sequence of a won puzzle clears the wheel, the fullest sector leading.
    void ClearAllCells();
    // The kicking ball goes; the puzzle is lost when no reserve ball is left.
    void DestroyKickedBall();
    void ShowRuleOnce(const char* key);
    void ShowMovesLeft(int budget, bool immediate);
    void EndPuzzle();

    // Tasks and target sectors.
    bool EvaluateTasks(BallValue* ball, int sector);
    // 0 not satisfied, 1 satisfied, 2 satisfied and cells removed.
    int EvaluateTask(const ParamBlock* task, BallValue* ball, int sector, bool background);
    // The match without effect; hits gets 1 per counted sector. True when any sector is hit.
    bool TestTask(const ParamBlock* task, BallValue ball, int sector, bool background, uint8_t* hits);
    void NextTask(bool finish);
    bool ChooseTargets(int count);
    // The number of "type_task" entries of a task and their common value; differing values
    // are the fatal check "Задания должны быть одинаковыми".
    int TaskValue(const ParamBlock* task, BallValue* value);
    void NoteSubGoal();
    // The current task's "type_task" entries (0 without a task, keeping the stored count).
    int CountTaskValues();
    int CountHighlightedSectors() const;
    // The task's values in block order; the count.
    int CollectTaskValues(const ParamBlock* task, BallValue* values, int capacity);
    int CountTypeTaskEntries(const ParamBlock* task) const;
    // Eligible sectors of a task: the target-marked ones for a foreground task when any is
    // marked, else all.
    void FillEligible(bool background, uint8_t* eligible) const;

    // One picture per pending task at the start, its value drawn in the rim cell of sector 0
    // (marked as a target when the task marks targets): the balls of the tube.
    const DynArray<Image>& TaskPictures() const { return taskPictures; }

    bool IsEnded() const { return ended; }
    bool IsLost() const { return lost; }
    int Moves() const { return moves; }
    int GoalCount() const { return goalCount; }
    int TaskValueCount() const { return taskValueCount; }
    int SectorCount() const { return sectorCount; }
    int ActiveRings() const { return activeRings; }
    int RemovedCells() const { return removedCells; }
    int TaskBudget() const { return taskBudget; }
    int PuzzleBudget() const { return puzzleBudget; }
    const ParamBlock* CurrentTask() const { return currentTask; }
    int PendingTasks() const { return pendingTasks.count; }
    const ParamBlock* PendingTask(int i) const { return pendingTasks[i]; }
    bool ConservationOn() const { return conservation; }
    bool RuleMessageShown() const { return ruleMessageShown; }
    Sector* SectorOf(int sector) const;
    Wheel* GetWheel() const { return wheel; }
    const ParamBlock* Puzzle() const { return puzzle; }
    // The puzzle's name in the puzzle list, for the fatal checks of its data.
    void SetName(const char* puzzleName) { name = puzzleName ? puzzleName : ""; }
    const char* Name() const { return name.c_str(); }

protected:
    // The kind's pictures, loaded by its Load; the rules' tests run the kinds without them.
    virtual void LoadPictures() {}
    // Puts one of the kind's sectors into the wheel at the index and binds it there.
    void PlaceSector(int index, Sector* sector);
    // The matcher of the kinds that compare each task value with whole ring-0 cells: every value
    // in order takes the first eligible, uncounted sector whose cell fits it. Satisfied when every
    // value found one (and there is one). With a working ball value, the kicking ball's value is
    // used up (0) once the kicked sector is counted.
    int MatchEachValue(int32_t* targets, const BallValue* values, int count, const uint8_t* eligible,
                       const std::function<bool(BallValue cell, BallValue value)>& fits, int kicked = -1,
                       BallValue* working = nullptr) const;
    // Hands every "type_task" value of the pending and background tasks to check: the kinds whose
    // values index their pictures and tables refuse a bad value when the puzzle loads.
    void CheckTaskValues(const std::function<bool(BallValue value)>& valid);

    int sectorCount = 0;
    int activeRings = 0;
    DynArray<DynArray<BallValue>> cells{8, true};
    const ParamBlock* puzzle;
    const ParamBlock* currentTask = nullptr;
    DynArray<const ParamBlock> pendingTasks{50, false};
    DynArray<const ParamBlock> backgroundTasks{50, false};
    DynArray<const ParamBlock> finishedTasks{50, false};
    bool ended = false;
    bool conservation = true;
    double ruleMessageTime = 0.0;
    bool ruleMessageShown = false;
    int taskBudget = kUnlimitedBudget;
    int puzzleBudget = kUnlimitedBudget;
    int removedCells = 0;
    bool lost = false;
    bool pendingDestroy = false;
    bool kickingBallPlain = false;
    int pendingDestroySector = 0;
    int kicksSinceSubGoal = 100;
    int moves = 0;
    int taskMoves = 0;
    int goalCount = 0;
    int taskValueCount = 0;
    TaskLayerPanel* layerPanel = nullptr;
    bool sectorsBusy = true;
    int lastMovesShown = static_cast<int>(kNoBallValue);
    Wheel* wheel = nullptr;
    DynArray<Image> taskPictures{8, true};
    std::string name;

private:
    void MakeTaskPictures();
};

#pragma once
// Deferred calls in late-update passes. Two lists swap roles every frame: a call
// added from ordinary frame code runs in the second pass after it was added, a call
// added by a deferred call during a pass runs in the very next pass. Calls still queued
// when a manager is destroyed (a reload tears every object down) are carried over to the
// next manager made in the same player and run there.
#include "framework/common/DelegateInfo.h"
#include "framework/common/MonoSingleton.h"

#include <any>
#include <array>
#include <vector>

namespace QXGame {

class DelayActionManager : public Common::MonoSingleton<DelayActionManager> {
    QX_OBJECT("DelayActionManager")
public:
    void AddDelayAction(DynamicDelegate action, std::vector<std::any> parameters = {});
    // Destroys the manager's own scene object at once.
    void Destroy();

    // The registered manager; when content placed none (or it was destroyed), one is
    // made on a persistent object of its own, so deferred work always has a host.
    static DelayActionManager& GetOrCreate();
    // Makes a manager when calls carried over from a destroyed one wait for a host.
    static void ResumeCarriedOver();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CarryOver();
    void AdoptCarriedOver();

    std::array<std::vector<DelegateInfo>, 2> m_Actions;
    int m_Index = 0;
    std::vector<DelegateInfo> m_Running;  // the list being run, kept to reuse its storage
};

}  // namespace QXGame

/*
 * Formats events as text lines for one logger, asking l.d() before doing any formatting. It keeps
 * no state beyond the logger reference.
 */
#include "analytics/debug_wrapper.hpp"

namespace pinlock {

// The logger is held by reference, so the raised level applies to whoever else uses the same
// object, and nothing here lowers it again.
DebugWrapper::DebugWrapper() : l(Nbl::Get(TAG)) { l.m_level = Nbl::Level::verbose; }

void DebugWrapper::Progression(const pinlock::Progression& p) {
  if (!l.d()) return;
  if (p.withScore) {
    l._d("|> progression | status: {0}, level_name: {1}, score: {2}", MemberName(p.status), p.levelName, p.score());
  } else {
    l._d("|> progression | status: {0}, level_name: {1}", MemberName(p.status), p.levelName);
  }
}

void DebugWrapper::Resource(const pinlock::Resource& r) {
  if (!l.d()) return;
  // The amount is printed as given; a spend of 50 reads "Resource Sink" with amount 50, not -50.
  l._d("|> Resource {0} | currency: {1}, amount: {2}, itemType: {3}, itemId: {4}", r.isSource ? "Source" : "Sink",
       r.currency->Name(), r.amount, r.itemType->Name(), r.itemId);
}

// Interstitial actions read "Reward AD" too.
void DebugWrapper::Ad(const pinlock::Ad& a) {
  if (!l.d()) return;
  l._d("|> Reward AD | action: {0}, placementId: {1}", MemberName(a.action), a.placementId);
}

void DebugWrapper::Design(const IDesign& design) {
  if (!l.d()) return;
  l._d("|> Design {0}", design.Value());
}

void DebugWrapper::SetDim(const IDim1& d) {
  if (l.d()) l._d("|> Set DIM_1: {0}", d.Name());
}
void DebugWrapper::SetDim(const IDim2& d) {
  if (l.d()) l._d("|> Set DIM_2: {0}", d.Name());
}
void DebugWrapper::SetDim(const IDim3& d) {
  if (l.d()) l._d("|> Set DIM_3: {0}", d.Name());
}

}  // namespace pinlock

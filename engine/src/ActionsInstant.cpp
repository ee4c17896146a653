/*
 * Actions that do their whole work in update(), whatever progress they are handed: they show or
 * hide the target, or run a stored function. A second update would do the work again, so running
 * once is up to the caller; Sequence, for one, remembers that a child has finished.
 */
#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Node.h"

namespace eng {

using detail::autoreleased;
Show* Show::create() {
  return autoreleased(new Show());
}

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Show* Show::clone() const {
  return create();
}

Hide* Hide::create() {
  return autoreleased(new Hide());
}

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

Hide* Hide::clone() const {
  return create();
}

CallFunc* CallFunc::create(std::function<void()> fn) {
  return autoreleased(new CallFunc(std::move(fn)));
}

void CallFunc::update(float) {
  // The call comes last because the function may stop this action; no member is used after it.
  if (fn_) fn_();
}

CallFunc* CallFunc::clone() const {
  return create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  return autoreleased(new CallFuncN(std::move(fn)));
}

void CallFuncN::update(float) {
  if (fn_) fn_(target_);
}

CallFuncN* CallFuncN::clone() const {
  return create(fn_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
  return autoreleased(new CallFuncO(std::move(fn), object));
}

// The object may be null. Otherwise it is retained until the action is destroyed, and a clone
// takes a reference of its own.
CallFuncO::CallFuncO(std::function<void(Ref*)> fn, Ref* object) : fn_(std::move(fn)), object_(object) {
  if (object_) object_->retain();
}

CallFuncO::~CallFuncO() {
  if (object_) object_->release();
}

void CallFuncO::update(float) {
  if (fn_) fn_(object_);
}

CallFuncO* CallFuncO::clone() const {
  return create(fn_, object_);
}

}  // namespace eng

/*
 * Binds component types and their members to the names that templates use. Each Register call
 * names one type and each chained Field ties a key to a member. Some keys also pass a setter, so
 * those values go through the component's own method instead of a plain write. The strings are
 * what template data refers to, so a member can be renamed freely while its key must stay.
 */
#include "platform/ui/UiComponents.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TrailRenderer.hpp"

namespace qy {

void UiComponents::Register(ComponentRegistry& registry) {
    // None of these has a setter. A plain write is enough, because UiSystem::LayoutAll compares
    // the rect fields with what its last walk saw and lays out again when they differ.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // renderMode: 0 overlay, 1 camera.
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("raycastTarget", &Canvas::raycastTarget);
    // UiTweens::Fade animates this same alpha, so a running fade writes over the value a template
    // gave.
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // Registered for its name alone: a template can add the mask but has no values to set on it.
    registry.Register<RectMask2D>("RectMask2D");
    // type: 0 simple, 1 filled; fillMethod: 0 horizontal, 1 vertical, 2 radial 360.
    registry.Register<Image>("Image")
        .Field("sprite", &Image::sprite, &Image::SetSprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
        .Field("preserveAspect", &Image::preserveAspect);
    // alignment: 0 upper left ... 4 middle centre ... 8 lower right.
    registry.Register<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("raycastTarget", &Text::raycastTarget);
    // Only what a designer chooses is bound here; what a click does is not among the keys.
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("targetGraphic", &Button::targetGraphic);
    // Of these keys only value has a setter, SetValueWithoutNotify. It is listed after minValue,
    // maxValue and wholeNumbers; keep it behind them, since those describe the range it belongs
    // to.
    registry.Register<Slider>("Slider")
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // The one direction switch bound is vertical; there is no key for the other axis.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    // The key is "controller" although the member is controllerName, and it is given through
    // SetControllerName, while speed is a plain write.
    registry.Register<Animator>("Animator")
        .Field("controller", &Animator::controllerName, &Animator::SetControllerName)
        .Field("speed", &Animator::speed);
    // All of these are plain members without setters, so a value written here runs no code of the
    // component at that moment.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeedMin", &ParticleSystem::startSpeedMin)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("directionDegrees", &ParticleSystem::directionDegrees)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
    // The laid points and the list slot are run state and stay unbound. With the class defaults,
    // an object moving 2 units a second at 60 ticks a second covers 0.033 a tick, so it leaves a
    // point every third tick, 0.1 apart, and about six are alive within the 0.3 s lifetime.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Field("emitting", &TrailRenderer::emitting)
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("startColor", &TrailRenderer::startColor)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("sprite", &TrailRenderer::sprite)
        .Field("sortingOrder", &TrailRenderer::sortingOrder);
}

}  // namespace qy

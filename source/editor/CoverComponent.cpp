#include "CoverComponent.h"

CoverComponent::CoverComponent() = default;
CoverComponent::~CoverComponent() = default;

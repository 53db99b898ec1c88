#pragma once

// Forward declarations of the core math types, for headers that only pass them around.
struct FVector;
struct FVector2D;
struct FRotator;
struct FQuat;
struct FTransform;
struct FColor;
struct FLinearColor;
class FRotationMatrix;

// The three axes of a frame; None selects no axis.
namespace EAxis
{
enum Type
{
    None,
    X,
    Y,
    Z
};
}

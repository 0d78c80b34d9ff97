// The script face of a 3-D model: set the model's rotation about each axis and the camera's position,
// each also animated (the view runs the animation and writes the values step by step).
#pragma once

#include "kinds/cdelegatescriptadaptor.h"

class CModel3DDelegate;

class CORE_EXPORT CModel3DDelegateScriptAdaptor : public CDelegateScriptAdaptor
{
    Q_OBJECT

public:
    explicit CModel3DDelegateScriptAdaptor(CModel3DDelegate *delegate);

    // The angle a rotation action stores: above 359 gives 0, below 0 gives 359, others pass.
    static double wrappedAngle(double angle);

signals:
    void actionSetXRotation(double newXAngle);
    void actionSetXRotationWithAnimation(double newXAngle, int animationType, int animationDuration);
    void actionSetYRotation(double newYAngle);
    void actionSetYRotationWithAnimation(double newYAngle, int animationType, int animationDuration);
    void actionSetZRotation(double newZAngle);
    void actionSetZRotationWithAnimation(double newZAngle, int animationType, int animationDuration);
    void actionSetXPosition(double newXPos);
    void actionSetXPositionWithAnimation(double newXPos, int animationType, int animationDuration);
    void actionSetYPosition(double newYPos);
    void actionSetYPositionWithAnimation(double newYPos, int animationType, int animationDuration);
    void actionSetZPosition(double newZPos);
    void actionSetZPositionWithAnimation(double newZPos, int animationType, int animationDuration);

protected slots:
    // Nothing for the angle in force (even outside 0 to 359); otherwise stores the wrapped angle.
    void doActionSetXRotation(double newXAngle);
    // The animated forms change nothing here: the view animates the value.
    void doActionSetXRotationWithAnimation(double newXAngle, int animationType, int animationDuration);
    void doActionSetYRotation(double newYAngle);
    void doActionSetYRotationWithAnimation(double newYAngle, int animationType, int animationDuration);
    void doActionSetZRotation(double newZAngle);
    void doActionSetZRotationWithAnimation(double newZAngle, int animationType, int animationDuration);
    // Positions are stored unclamped when they differ.
    void doActionSetXPosition(double newXPos);
    void doActionSetXPositionWithAnimation(double newXPos, int animationType, int animationDuration);
    void doActionSetYPosition(double newYPos);
    void doActionSetYPositionWithAnimation(double newYPos, int animationType, int animationDuration);
    void doActionSetZPosition(double newZPos);
    void doActionSetZPositionWithAnimation(double newZPos, int animationType, int animationDuration);

private:
    CModel3DDelegate *model() const;
};

/*
 * Carries out a script's rotation and position actions on the 3-D model's delegate. Each slot
 * first begins the script action; the immediate forms then compare the requested value with the
 * stored one and write it if it differs, angles passing through a limit first. The animated forms
 * stop after beginning the action and leave the delegate's values alone.
 */
#include "kinds/model3d/cmodel3ddelegatescriptadaptor.h"

#include "kinds/model3d/cmodel3ddelegate.h"
#include "rules/scriptaction.h"

Q_LOGGING_CATEGORY(lcModel3DAdaptor, "core.scripting.adaptor.delegate")

CModel3DDelegateScriptAdaptor::CModel3DDelegateScriptAdaptor(CModel3DDelegate *delegate)
    : CDelegateScriptAdaptor(delegate)
{
    connectActions(staticMetaObject);
}

// The cast has no runtime check; it relies on the constructor accepting nothing but a
// CModel3DDelegate.
CModel3DDelegate *CModel3DDelegateScriptAdaptor::model() const
{
    return static_cast<CModel3DDelegate *>(delegate());
}

// This is a jump to the other end of the range, not a modulo: 370 gives 0 rather than 10, and -10
// gives 359 rather than 350. Exactly 359 passes, but 359.5 already gives 0. A script that steps an
// angle by one therefore goes round in both directions.
double CModel3DDelegateScriptAdaptor::wrappedAngle(double angle)
{
    if (angle > 359)
        return 0;
    return angle < 0 ? 359 : angle;
}

void CModel3DDelegateScriptAdaptor::doActionSetXRotation(double newXAngle)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetXRotation", newXAngle);
    // The raw angle is compared, not the wrapped one: with 0 stored, a request for 360 passes the
    // test and calls the setter with 0.
    if (newXAngle != model()->xRotation())
        model()->setXRotation(wrappedAngle(newXAngle));
}

// The target angle is passed on as given, without wrappedAngle().
void CModel3DDelegateScriptAdaptor::doActionSetXRotationWithAnimation(double newXAngle, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetXRotationWithAnimation", newXAngle, animationType,
                      animationDuration);
}

void CModel3DDelegateScriptAdaptor::doActionSetYRotation(double newYAngle)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetYRotation", newYAngle);
    // Read after the action has begun, so the comparison uses the angle in force at that point.
    if (newYAngle != model()->yRotation())
        model()->setYRotation(wrappedAngle(newYAngle));
}

void CModel3DDelegateScriptAdaptor::doActionSetYRotationWithAnimation(double newYAngle, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetYRotationWithAnimation", newYAngle, animationType,
                      animationDuration);
}

void CModel3DDelegateScriptAdaptor::doActionSetZRotation(double newZAngle)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetZRotation", newZAngle);
    if (newZAngle != model()->zRotation())
        model()->setZRotation(wrappedAngle(newZAngle));
}

void CModel3DDelegateScriptAdaptor::doActionSetZRotationWithAnimation(double newZAngle, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetZRotationWithAnimation", newZAngle, animationType,
                      animationDuration);
}

void CModel3DDelegateScriptAdaptor::doActionSetXPosition(double newXPos)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetXPosition", newXPos);
    // The comparison is exact, without a tolerance, so even a tiny difference such as 1.0 against
    // 1.0001 is written.
    if (newXPos != model()->xPosition())
        model()->setXPosition(newXPos);
}

void CModel3DDelegateScriptAdaptor::doActionSetXPositionWithAnimation(double newXPos, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetXPositionWithAnimation", newXPos, animationType,
                      animationDuration);
}

void CModel3DDelegateScriptAdaptor::doActionSetYPosition(double newYPos)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetYPosition", newYPos);
    if (newYPos != model()->yPosition())
        model()->setYPosition(newYPos);
}

void CModel3DDelegateScriptAdaptor::doActionSetYPositionWithAnimation(double newYPos, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetYPositionWithAnimation", newYPos, animationType,
                      animationDuration);
}

void CModel3DDelegateScriptAdaptor::doActionSetZPosition(double newZPos)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetZPosition", newZPos);
    if (newZPos != model()->zPosition())
        model()->setZPosition(newZPos);
}

void CModel3DDelegateScriptAdaptor::doActionSetZPositionWithAnimation(double newZPos, int animationType,
                                                                      int animationDuration)
{
    beginScriptAction(lcModel3DAdaptor(), "doActionSetZPositionWithAnimation", newZPos, animationType,
                      animationDuration);
}

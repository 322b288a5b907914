/*
 * Gives the in-place frame a record that can make one and stands in for the template server.
 * Connecting stores the class id and template, while registration notes the call and marks every
 * factory registered.
 */
#include "compat/COleTemplateServer.h"

#include "compat/COleObjectFactory.h"
#include "compat/framework_stubs.h"

IMPLEMENT_DYNCREATE(COleIPFrameWnd, CFrameWnd)

void COleTemplateServer::ConnectTemplate(const GUID& class_id, CDocTemplate* document_template, BOOL)
{
    m_clsid = class_id;
    m_pDocTemplate = document_template;
    record_framework_stub_call("COleTemplateServer::ConnectTemplate");
}

void COleTemplateServer::UpdateRegistry(int)
{
    record_framework_stub_call("COleTemplateServer::UpdateRegistry");
}

BOOL COleTemplateServer::RegisterAll()
{
    record_framework_stub_call("COleTemplateServer::RegisterAll");
    // The template server is one factory among all the others.
    return COleObjectFactory::RegisterAll();
}

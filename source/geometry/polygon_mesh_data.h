#pragma once
// The record of a polygon mesh shape (settings, optional NURB description,
// vertices, edges and faces). Its contents come with the polygon mesh model;
// the scene model only holds, copies and frees it.

struct polygon_mesh_data {};

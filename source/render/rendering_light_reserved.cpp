// The reserved positions of a rendering light's table.

#include "render/rendering_light_class.h"

// Position 19, the first after get_plugin_data. Like every body here, it ignores its argument and
// throws error 940 through reserved_operation. A plug-in that calls a position this record has no
// query for therefore gets an error, not a result.
void rendering_light_class::reserved_19(void*)
{
    reserved_operation(__LINE__);
}
// __LINE__ expands to the line in this file where it is written, so the 940 error carries a
// different line for each position. Moving or reordering these bodies changes the lines reported.
void rendering_light_class::reserved_20(void*)
{
    reserved_operation(__LINE__);
}
// reserved_operation adds its own fixed file string, so the error pairs that string with a line of
// this file, and only the line tells the positions apart.
void rendering_light_class::reserved_21(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_22(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_23(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_24(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_25(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_26(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_27(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_28(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_29(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_30(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_31(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_32(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_33(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_34(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_35(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_36(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_37(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_38(void*)
{
    reserved_operation(__LINE__);
}
// The order of the bodies here does not matter; the table order comes from the declarations in the
// class, so each body only has to keep its declaration's name.
void rendering_light_class::reserved_39(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_40(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_41(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_42(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_43(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_44(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_45(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_46(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_47(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_48(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_49(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_50(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_51(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_52(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_53(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_54(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_55(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_56(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_57(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_58(void*)
{
    reserved_operation(__LINE__);
}
// Every body has to exist, because a virtual that is declared and not pure must be defined, even
// when it is only ever reached through the table.
void rendering_light_class::reserved_59(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_60(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_61(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_62(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_63(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_64(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_65(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_66(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_67(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_68(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_69(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_70(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_71(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_72(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_73(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_74(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_75(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_76(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_77(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_78(void*)
{
    reserved_operation(__LINE__);
}
// The call reads and writes no field, so the record is unchanged when the error leaves it.
void rendering_light_class::reserved_79(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_80(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_81(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_82(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_83(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_84(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_85(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_86(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_87(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_88(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_89(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_90(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_91(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_92(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_93(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_94(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_95(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_96(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_97(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_98(void*)
{
    reserved_operation(__LINE__);
}
// The unnamed pointer parameter matches the optional trailing argument of the queries and is never
// read.
void rendering_light_class::reserved_99(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_100(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_101(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_102(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_103(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_104(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_105(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_106(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_107(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_108(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_109(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_110(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_111(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_112(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_113(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_114(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_115(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_116(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_117(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_118(void*)
{
    reserved_operation(__LINE__);
}
// To turn a position into a query, rename its declaration and this body together and replace the
// throw; the position stays where the declaration sits.
void rendering_light_class::reserved_119(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_120(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_121(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_122(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_123(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_124(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_125(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_126(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_127(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_128(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_129(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_130(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_131(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_132(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_133(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_134(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_135(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_136(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_137(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_138(void*)
{
    reserved_operation(__LINE__);
}
// Positions 19 through 200 make 182 reserved entries, defined here in order of their numbers.
void rendering_light_class::reserved_139(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_140(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_141(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_142(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_143(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_144(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_145(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_146(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_147(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_148(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_149(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_150(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_151(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_152(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_153(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_154(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_155(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_156(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_157(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_158(void*)
{
    reserved_operation(__LINE__);
}
// Control never reaches the closing brace, since reserved_operation is [[noreturn]] and throws on
// every call.
void rendering_light_class::reserved_159(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_160(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_161(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_162(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_163(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_164(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_165(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_166(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_167(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_168(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_169(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_170(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_171(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_172(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_173(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_174(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_175(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_176(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_177(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_178(void*)
{
    reserved_operation(__LINE__);
}
// reserved_operation is private and not virtual, so plug-ins reach it only through bodies like
// this one.
void rendering_light_class::reserved_179(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_180(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_181(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_182(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_183(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_184(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_185(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_186(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_187(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_188(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_189(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_190(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_191(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_192(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_193(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_194(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_195(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_196(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_197(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_198(void*)
{
    reserved_operation(__LINE__);
}
void rendering_light_class::reserved_199(void*)
{
    reserved_operation(__LINE__);
}
// Position 200, the last declared; the class has no virtual after it.
void rendering_light_class::reserved_200(void*)
{
    reserved_operation(__LINE__);
}

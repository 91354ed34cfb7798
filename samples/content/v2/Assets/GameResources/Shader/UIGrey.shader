{
  "m_ShaderName": "UI/Grey",
  "m_Properties": [
    "_GreyAmount",
    "_Tint"
  ],
  "m_Source": "grey = dot(c.rgb, float3(0.3, 0.59, 0.11));"
}
